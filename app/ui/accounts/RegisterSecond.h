#pragma once

#include "AccountCard.h"

#include <QPointer>

namespace zelvo {

class BusyButton;
class FormField;
class LoginBloc;

// Registration step 2: first and last name, city (and a phone field when the login is an
// e-mail address), the terms link, and the registration request. When the server accepts it,
// this dialog and step 1 close and the code dialog opens.
class RegisterSecond : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;
    // Opened from step 1, which stays open under it.
    static RegisterSecond* show(AccountCard* firstStep, QString password, QString login);

    RegisterSecond(const Look& look, QString password, QString login, AccountCard* firstStep);

    LoginBloc* bloc() const { return bloc_; }
    FormField* firstNameField() const { return firstName_; }
    FormField* lastNameField() const { return lastName_; }
    FormField* cityField() const { return city_; }
    FormField* phoneField() const { return phone_; }
    BusyButton* registerButton() const { return button_; }

private:
    void submit();
    void registered();

    QString password_;
    QString login_;
    QPointer<AccountCard> firstStep_;
    LoginBloc* bloc_;
    FormField* firstName_;
    FormField* lastName_;
    FormField* city_;
    FormField* phone_ = nullptr;
    BusyButton* button_;
    bool finished_ = false;
};

} // namespace zelvo
