/*
 * Builds the first login-change dialog: a disabled field showing the current login, new-login and
 * password fields with sign-in validators, and a button. The button, or Enter in any field,
 * validates the two editable fields and hands them to the change bloc. The bloc's state sets the
 * button's spinner and whether the password is obscured, and a failure shows a snackbar. A success
 * closes this card and opens the code dialog over the same window with the typed new login.
 */
#include "ChangeLoginDesktop.h"

#include "AccountScope.h"
#include "ChangeLoginConfirmCodeDesktop.h"
#include "accounts/ChangeLoginBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "settings/Preferences.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

ChangeLoginDesktop* ChangeLoginDesktop::show(QWidget* context) {
    auto* page = new ChangeLoginDesktop(AccountScope::current().look);
    page->openOver(context, Barrier::dimmed);
    return page;
}

ChangeLoginDesktop::ChangeLoginDesktop(const Look& look)
    : AccountCard(QStringLiteral("changeLoginDesktop"), cardWidth, look),
      bloc_(new ChangeLoginBloc(this)),
      // The current login is the label of an empty field that cannot be edited.
      current_(new FormField(Preferences::instance().getUsername(), look, this)),
      newLogin_(new FormField(qtTrId("login.lg_txt"), look, this)),
      password_(new FormField(qtTrId("login.ps_txt"), look, this)),
      button_(myElevatedButton(
          qtTrId("profile.change_username"), [this] { submit(); }, false, std::nullopt, this)) {
    addTitle(qtTrId("profile.change_username"));
    current_->setObjectName(QStringLiteral("currentLoginField"));
    // Disabled so it cannot be typed into. Its accessible name carries the current login, because
    // the field's visible text is only its label.
    current_->edit()->setEnabled(false);
    current_->edit()->setAccessibleName(qtTrId("profile.current_login") + QLatin1Char(' ') +
                                        Preferences::instance().getUsername());
    newLogin_->setObjectName(QStringLiteral("newLoginField"));
    newLogin_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->setValidator(
        [](const QString& text) { return passwordValidator(text, FormVariant::signIn); });
    password_->addEye([this] { bloc_->obscureText(); });
    for (FormField* field : {current_, newLogin_, password_}) {
        column()->addWidget(field);
        connect(field, &FormField::submitted, this, &ChangeLoginDesktop::submit);
    }
    column()->addWidget(button_);
    connect(bloc_, &ChangeLoginBloc::stateChanged, this, [this](ChangeLoginBloc::State state) {
        button_->setLoading(state == ChangeLoginBloc::State::loading);
        password_->setObscured(bloc_->obscure());
    });
    connect(bloc_, &ChangeLoginBloc::changeLoginFailed, this, &ChangeLoginDesktop::showSnackbar);
    connect(bloc_, &ChangeLoginBloc::changeLoginSucceeded, this, [this] {
        // Stops a second success, from a repeated press, from opening a second code dialog.
        if (finished_)
            return;
        finished_ = true;
        // The window and the new login are taken before close, because the code dialog needs them.
        QWidget* context = window();
        const QString newLogin = newLogin_->text();
        close();
        ChangeLoginConfirmCodeDesktop::show(context, newLogin);
    });
}

void ChangeLoginDesktop::submit() {
    // The disabled current-login field is left out of validation.
    if (!validateAll({newLogin_, password_}))
        return;
    bloc_->changeLogin(newLogin_->text(), password_->text());
}

} // namespace zelvo
