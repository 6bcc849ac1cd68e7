#pragma once

#include <QColor>

class QWidget;

namespace zelvo {

// The day or night colours a desktop control paints with, from the appearance state of the
// root view above it (the day colours where there is none).
struct Look {
    bool dark = false;
    QColor loginCard;
    QColor card;
    QColor background;
    QColor textDark;
    QColor menuItemText;
    QColor menuItemCard;

    static Look of(const QWidget* context);
};

// "#rrggbb" or "rgba(r, g, b, a)" for a style sheet.
QString cssColor(const QColor& color);

} // namespace zelvo
