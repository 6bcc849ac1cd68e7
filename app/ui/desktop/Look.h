#pragma once

#include <QColor>
#include <functional>

class QObject;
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

// Runs `reapply` now, and again each time the appearance state above `context` turns to the
// other look, for as long as `receiver` lives: a control that styles itself from the look calls
// this once instead of being built again.
void followLook(const QWidget* context, QObject* receiver, std::function<void()> reapply);

// "#rrggbb" or "rgba(r, g, b, a)" for a style sheet.
QString cssColor(const QColor& color);

} // namespace zelvo
