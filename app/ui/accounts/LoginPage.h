#pragma once

#include "AccountCard.h"
#include "AccountScope.h"

#include <functional>

class QLabel;

namespace zelvo {

class BusyButton;
class FormField;
class LoginBloc;
class PollClock;
class SocialLoginDesktop;

// The sign-in dialog: login and password, the provider row, and the ways on to password
// reset and registration. A successful sign-in synchronises the catalogue, closes the dialog,
// redraws the window and then runs the caller's continuation.
class LoginPage : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;

    // Opens the dialog with the default dimmed barrier over the window of the context widget.
    static LoginPage* show(QWidget* context, std::function<void()> onSignedIn = {},
                           PollClock* clock = nullptr);

    LoginPage(const AccountScope& scope, std::function<void()> onSignedIn, PollClock* clock);

    LoginBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    BusyButton* signInButton() const { return button_; }
    QLabel* deviceLimitNotice() const { return notice_; }
    SocialLoginDesktop* providers() const { return providers_; }

private:
    void submit();
    void showState();
    void finish();

    AccountScope scope_;
    std::function<void()> onSignedIn_;
    LoginBloc* bloc_;
    FormField* login_;
    FormField* password_;
    SocialLoginDesktop* providers_;
    BusyButton* button_;
    QLabel* notice_;
    bool finished_ = false;
};

} // namespace zelvo
