#pragma once

#include "kit/ChoicePopup.h"

class QLabel;

namespace zelvo {

// The account menu of a signed-in user, near the top right corner of the window: the user's
// name on a green header, then login change, sign-out and account deletion, each opening its
// dialog over the window.
class AccountPopupMenuDialog : public ChoicePopup {
    Q_OBJECT
public:
    static constexpr int cardWidth = 200;
    static constexpr double alignX = 0.97;
    static constexpr double alignY = -0.8;

    // Opens the menu with a transparent barrier over the window of the context widget.
    static AccountPopupMenuDialog* show(QWidget* context);

    explicit AccountPopupMenuDialog(QWidget* context);

    QString headerText() const;

private:
    QLabel* header_;
};

} // namespace zelvo
