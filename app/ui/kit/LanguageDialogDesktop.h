#pragma once

#include <QFrame>

namespace zelvo {

// The language popup under the toolbar's language chip: one row per interface locale. A row
// sets the locale, redraws the whole window in it and closes the popup.
class LanguageDialogDesktop : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 150;
    // The popup's place relative to the window: -1 left/top edge, 1 right/bottom edge.
    static constexpr double alignX = 0.65;
    static constexpr double alignY = -0.8;

    // Opens the popup over the window of the context widget.
    static void show(QWidget* context);

private:
    explicit LanguageDialogDesktop(QWidget* context);
};

// The box of the given size placed in the area at a relative position (-1 to 1 on each axis).
QRect alignedIn(const QRect& area, const QSize& size, double x, double y);

} // namespace zelvo
