#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace zelvo {

class OverlayDialog;

// The small popup of the player page's speed and mode buttons: a card 170 wide whose left edge
// is at the left edge of the button that opened it and whose bottom is 160 above the bottom of
// the window, over a transparent barrier. The row of the current value is green; a tap on a row
// chooses it and closes the popup.
namespace PlayerChoicePopup {

constexpr int width = 170;
constexpr int bottomGap = 160;

struct Choice {
    QString label;
    bool current = false;
    std::function<void()> choose;
};

OverlayDialog* show(QWidget* opener, const QString& accessibleName, QList<Choice> choices);

} // namespace PlayerChoicePopup

} // namespace zelvo
