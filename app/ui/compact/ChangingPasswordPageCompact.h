#pragma once

#include "AccountFormPage.h"

namespace zelvo {

class ForgetPasswordBloc;

// Password reset step 3 of the phone layout: the new password, twice, for the login shown
// disabled. Once it is set the holder signs in with it: the compact main page then becomes the
// only page. A sign-in that fails after the password was set shows why and returns to the page
// beneath the reset; a password that was not set shows why and stays.
class ChangingPasswordPageCompact : public AccountFormPage {
    Q_OBJECT
public:
    static ChangingPasswordPageCompact* page(QString login, NavigationStack& windowStack,
                                             QList<QPointer<QWidget>> earlierSteps = {});

    ChangingPasswordPageCompact(QString login, NavigationStack& windowStack,
                                QList<QPointer<QWidget>> earlierSteps, QWidget* parent = nullptr);

    ForgetPasswordBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    FormField* confirmField() const { return confirm_; }
    BusyButton* saveButton() const { return button_; }

private:
    void showState();
    void submit();
    void returnToSignIn(const QString& message);

    QString loginText_;
    QList<QPointer<QWidget>> earlierSteps_;
    ForgetPasswordBloc* bloc_;
    FormField* login_;
    FormField* password_;
    FormField* confirm_;
    BusyButton* button_;
};

} // namespace zelvo
