#pragma once

#include "AccountFormPage.h"

class QCheckBox;

namespace zelvo {

class LoginBloc;

// Registration step 2 of the phone layout: names and city, a phone number asked for (and sent
// nowhere) when the login is an e-mail address, and the terms box that must be ticked before
// the button acts. A registration opens the code page above it.
class RegisterSecondCompact : public AccountFormPage {
    Q_OBJECT
public:
    // The page with a new holder of its own. `earlierSteps` close with the code page once the
    // code is confirmed.
    static RegisterSecondCompact* page(QString password, QString login,
                                       NavigationStack& windowStack,
                                       QList<QPointer<QWidget>> earlierSteps = {});

    RegisterSecondCompact(QString password, QString login, NavigationStack& windowStack,
                          QList<QPointer<QWidget>> earlierSteps, QWidget* parent = nullptr);

    LoginBloc* bloc() const { return bloc_; }
    FormField* firstNameField() const { return firstName_; }
    FormField* lastNameField() const { return lastName_; }
    FormField* cityField() const { return city_; }
    // Null unless the login is an e-mail address.
    FormField* phoneField() const { return phone_; }
    QCheckBox* termsBox() const { return terms_; }
    QLabel* termsText() const { return termsText_; }
    BusyButton* registerButton() const { return button_; }
    QPushButton* backLink() const { return back_; }

private:
    void addTermsRow();
    void showTermsText();
    void showTermsAccepted();
    void submit();

    QString password_;
    QString login_;
    QList<QPointer<QWidget>> earlierSteps_;
    LoginBloc* bloc_;
    FormField* firstName_;
    FormField* lastName_;
    FormField* city_;
    FormField* phone_ = nullptr;
    QCheckBox* terms_ = nullptr;
    QLabel* termsText_ = nullptr;
    BusyButton* button_ = nullptr;
    QPushButton* back_ = nullptr;
};

} // namespace zelvo
