#pragma once

#include <QColor>
#include <QPalette>

namespace zelvo {

// One of the two looks of the application.
struct Theme {
    bool dark = false;
    QColor primarySwatch;
    QColor buttonColor;
    QColor pageBackground;
    QColor appBarBackground;
    QColor appBarForeground;
    int appBarElevation = 1;

    static Theme light();
    static Theme darkTheme();
    // The widget palette of this look.
    QPalette palette() const;
    // This look part way to another one (0 = this, 1 = other), for the animated change.
    Theme blendedTowards(const Theme& other, double progress) const;
};

} // namespace zelvo
