#pragma once

#include "AccountCard.h"

namespace zelvo {

class BusyButton;
class FormField;

// Registration step 1: the login and the password twice. The fields check themselves as the
// user types; the button opens step 2 over this dialog, which stays open under it.
class RegisterDesktop : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;
    static RegisterDesktop* show(QWidget* context);

    explicit RegisterDesktop(const Look& look);

    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    FormField* confirmField() const { return confirm_; }
    BusyButton* nextButton() const { return button_; }
    bool passwordVisible() const { return passwordVisible_; }

private:
    void submit();
    void flipPasswordVisible();

    FormField* login_;
    FormField* password_;
    FormField* confirm_;
    BusyButton* button_;
    bool passwordVisible_ = false;
};

} // namespace zelvo
