/*
 * Requests a login change. The page shows the stored login, takes a new login and the password,
 * and validates both with the sign-in rules. It then asks the bloc to change the login. The bloc's
 * state drives the button's loading look and the password field's obscuring. A failure shows as a
 * message, and success pushes the code page for the login that was sent.
 */
#include "ChangeLoginPage.h"

#include "ChangeLoginConfirmCode.h"
#include "accounts/ChangeLoginBloc.h"
#include "accounts/Validators.h"
#include "kit/FollowLanguage.h"
#include "kit/FormField.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "settings/Preferences.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

ChangeLoginPage* ChangeLoginPage::page(NavigationStack& windowStack) {
    return new ChangeLoginPage(windowStack);
}

ChangeLoginPage::ChangeLoginPage(NavigationStack& windowStack, QWidget* parent)
    : AccountFormPage(QStringLiteral("changeLoginPage"), "profile.change_username", windowStack,
                      parent),
      bloc_(new ChangeLoginBloc(this)) {
    addTitleBar("profile.change_username");
    // The stored login is the label of an empty field that cannot be edited.
    const QString username = Preferences::instance().getUsername();
    current_ = new FormField(username, Look::current(), card());
    current_->setObjectName(QStringLiteral("currentLoginField"));
    current_->edit()->setEnabled(false);
    // The callback builds the accessible name from the translated label followed by the stored
    // login, captured once at construction.
    followLanguage(current_, [this, username] {
        current_->edit()->setAccessibleName(qtTrId("profile.current_login") + QLatin1Char(' ') +
                                            username);
    });
    column()->addWidget(current_);
    newLogin_ = addField("login.lg_txt", QStringLiteral("newLoginField"));
    newLogin_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    password_ = addField("login.ps_txt", QStringLiteral("passwordField"));
    password_->setValidator(
        [](const QString& text) { return passwordValidator(text, FormVariant::signIn); });
    // The eye only flips the bloc's obscure flag; the field follows it when the bloc next reports
    // a state, in the stateChanged handler.
    password_->addEye([this] { bloc_->obscureText(); });
    // Enter in either field runs the same submit as the button.
    for (FormField* field : {newLogin_, password_})
        connect(field, &FormField::submitted, this, &ChangeLoginPage::submit);
    button_ = addButton("profile.change_username", [this] { submit(); });
    setFirstFocus(newLogin_->edit());

    connect(bloc_, &ChangeLoginBloc::stateChanged, this, [this](ChangeLoginBloc::State state) {
        button_->setLoading(state == ChangeLoginBloc::State::loading);
        password_->setObscured(bloc_->obscure());
    });
    connect(bloc_, &ChangeLoginBloc::changeLoginFailed, this, &ChangeLoginPage::showMessage);
    connect(bloc_, &ChangeLoginBloc::changeLoginSucceeded, this, [this] {
        // Copying sentLogin_ now binds the pushed code page to this request's login, even if a
        // later submit changes sentLogin_ before the factory runs.
        const QString newLogin = sentLogin_;
        pushNext([this, newLogin] {
            return ChangeLoginConfirmCode::page(newLogin, this->windowStack());
        });
    });
}

void ChangeLoginPage::submit() {
    // When any field fails validation, nothing is sent and sentLogin_ keeps its previous value.
    if (!validateAll({newLogin_, password_}))
        return;
    // The code goes to the login sent, whatever the field holds when the answer comes.
    sentLogin_ = newLogin_->text();
    bloc_->changeLogin(sentLogin_, password_->text());
}

} // namespace zelvo
