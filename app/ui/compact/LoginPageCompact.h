#pragma once

#include "AccountFormPage.h"

namespace zelvo {

class LoginBloc;
class SocialLogin;

// The phone layout's sign-in page: login and password, the way on to a password reset and to
// registration, the device's own provider sign-ins and, after a device-limit answer, a red
// notice. A sign-in synchronises the catalogue and leaves the compact main page as the only
// page of the stack.
class LoginPageCompact : public AccountFormPage {
    Q_OBJECT
public:
    // The page with a new holder of its own, to be pushed on the window's stack.
    static LoginPageCompact* page(NavigationStack& windowStack);

    explicit LoginPageCompact(NavigationStack& windowStack, QWidget* parent = nullptr);

    LoginBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    BusyButton* signInButton() const { return button_; }
    QPushButton* forgetLink() const { return forget_; }
    QPushButton* registerLink() const { return register_; }
    SocialLogin* providers() const { return providers_; }
    QLabel* deviceLimitNotice() const { return notice_; }

private:
    void addDeviceLimitNotice();
    void submit();
    void showState();

    LoginBloc* bloc_;
    FormField* login_;
    FormField* password_;
    QPushButton* forget_;
    BusyButton* button_;
    QPushButton* register_;
    SocialLogin* providers_;
    QLabel* notice_;
};

} // namespace zelvo
