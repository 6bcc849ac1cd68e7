#pragma once

#include <QColor>

namespace zelvo {

// The day or night colours a desktop control paints with, from the application's appearance
// state (the day colours until its stored flag has loaded).
struct Look {
    bool dark = false;
    QColor loginCard;
    QColor card;
    QColor background;
    QColor textDark;
    QColor menuItemText;
    QColor menuItemCard;

    static Look current();
};

// "#rrggbb" or "rgba(r, g, b, a)" for a style sheet.
QString cssColor(const QColor& color);

} // namespace zelvo
