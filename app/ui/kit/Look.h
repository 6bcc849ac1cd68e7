#pragma once

#include <QColor>
#include <functional>

class QObject;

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

// Runs `reapply` now, and again each time the appearance state turns to the other look, for as
// long as `receiver` lives: a control that styles itself from the look calls this once instead
// of being built again.
void followLook(QObject* receiver, std::function<void()> reapply);

// "#rrggbb" or "rgba(r, g, b, a)" for a style sheet.
QString cssColor(const QColor& color);

// Style sheet rules for a list's scroll bars in the look: no background of their own, and a
// slim handle of the look's text colour, faded.
QString scrollBarStyle(const Look& look);
// The same for a bar `thickness` pixels thick with as slim a handle: for a scrolling page laid
// out around the platform's bar.
QString scrollBarStyle(const Look& look, int thickness);

} // namespace zelvo
