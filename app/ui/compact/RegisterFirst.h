#pragma once

#include "AccountFormPage.h"

namespace zelvo {

// Registration step 1 of the phone layout: login, password and the password repeated, each
// checking itself as the user types; one eye shows or hides both passwords. A valid form opens
// step 2 above it.
class RegisterFirst : public AccountFormPage {
    Q_OBJECT
public:
    explicit RegisterFirst(NavigationStack& windowStack, QWidget* parent = nullptr);

    FormField* loginField() const { return login_; }
    FormField* passwordField() const { return password_; }
    FormField* confirmField() const { return confirm_; }
    BusyButton* nextButton() const { return button_; }
    QPushButton* backLink() const { return back_; }
    bool passwordVisible() const { return passwordVisible_; }

private:
    void flipPasswordVisible();
    void submit();

    FormField* login_;
    FormField* password_;
    FormField* confirm_;
    BusyButton* button_;
    QPushButton* back_;
    bool passwordVisible_ = false;
};

} // namespace zelvo
