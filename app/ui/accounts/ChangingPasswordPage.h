#pragma once

#include "AccountCard.h"
#include "AccountScope.h"

namespace zelvo {

class BusyButton;
class ForgetPasswordBloc;
class FormField;

// Password-reset step 3: the new password twice for the login shown (not editable). It sets
// the password and signs in with it; the window then redraws (no synchronisation follows).
class ChangingPasswordPage : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 400;
    static ChangingPasswordPage* show(QWidget* context, QString login);

    ChangingPasswordPage(const AccountScope& scope, QString login);

    ForgetPasswordBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    FormField* confirmField() const { return confirm_; }
    BusyButton* saveButton() const { return button_; }

private:
    void submit();
    void showState();

    AccountScope scope_;
    QString loginText_;
    ForgetPasswordBloc* bloc_;
    FormField* login_;
    FormField* password_;
    FormField* confirm_;
    BusyButton* button_;
    bool finished_ = false;
};

} // namespace zelvo
