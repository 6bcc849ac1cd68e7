/*
 * Builds the sign-in card: login and password fields with sign-in validators, a password-reset
 * link, the provider row, the sign-in button, a registration link and a hidden notice. Enter or
 * the button validates both fields and signs in with spaces stripped from the login. showState
 * maps the bloc's state to the spinner, to the notice (shown only in the device-limit state) and
 * to whether the password is obscured. A password sign-in ends in finish; a provider sign-in only
 * closes the card.
 */
#include "LoginPage.h"

#include "ForgetPasswordDesktop.h"
#include "RegisterDesktop.h"
#include "SocialLoginDesktop.h"
#include "accounts/LoginBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

LoginPage* LoginPage::show(QWidget* context, std::function<void()> onSignedIn, PollClock* clock) {
    auto* page = new LoginPage(AccountScope::current(), std::move(onSignedIn), clock);
    page->openOver(context, Barrier::dimmed);
    return page;
}

LoginPage::LoginPage(const AccountScope& scope, std::function<void()> onSignedIn, PollClock* clock)
    : AccountCard(QStringLiteral("loginPage"), cardWidth, scope.look), scope_(scope),
      onSignedIn_(std::move(onSignedIn)), bloc_(new LoginBloc(this)),
      login_(new FormField(qtTrId("login.lg_txt"), scope.look, this)),
      password_(new FormField(qtTrId("login.ps_txt"), scope.look, this)),
      providers_(new SocialLoginDesktop(scope, clock, this)),
      button_(myElevatedButton(
          qtTrId("login.lg_btn"), [this] { submit(); }, false, std::nullopt, this)),
      notice_(new QLabel(qtTrId("login.info"), this)) {
    addTitle(qtTrId("login.welcome"));
    login_->setObjectName(QStringLiteral("loginField"));
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    login_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->setValidator(
        [](const QString& text) { return passwordValidator(text, FormVariant::signIn); });
    password_->addEye([this] { bloc_->textObscure(); });
    column()->addWidget(login_);
    column()->addWidget(password_);
    addLink(
        qtTrId("login.forget"), QStringLiteral("#00A651"),
        [this] {
            // Each link closes this card and opens the other dialog over the same window. The
            // window is taken before close.
            QWidget* context = window();
            close();
            ForgetPasswordDesktop::show(context);
        },
        Qt::AlignRight);
    column()->addWidget(providers_);
    column()->addWidget(button_);
    addLink(qtTrId("login.reg"), QStringLiteral("#00A651"), [this] {
        // Same hand-over as the reset link, to registration.
        QWidget* context = window();
        close();
        RegisterDesktop::show(context);
    });
    notice_->setObjectName(QStringLiteral("deviceLimitNotice"));
    notice_->setAccessibleName(notice_->text());
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #FF3A44; font-size: 14px; }"));
    notice_->hide();
    column()->addWidget(notice_);

    for (FormField* field : {login_, password_})
        connect(field, &FormField::submitted, this, &LoginPage::submit);
    connect(bloc_, &LoginBloc::stateChanged, this, &LoginPage::showState);
    connect(bloc_, &LoginBloc::loginSucceeded, this, &LoginPage::finish);
    connect(bloc_, &LoginBloc::loginFailed, this, &LoginPage::showSnackbar);
    // A provider sign-in sets finished_ and closes, but neither synchronises nor runs onSignedIn_.
    // Setting finished_ also stops a late password success from doing so.
    connect(providers_, &SocialLoginDesktop::signedIn, this, [this] {
        finished_ = true;
        close();
    });
}

void LoginPage::submit() {
    if (!validateAll({login_, password_}))
        return;
    // Every space is removed from the login, so " user 1 " is sent as "user1". The password is
    // sent as typed.
    bloc_->login(withoutSpaces(login_->text()), password_->text());
}

void LoginPage::showState() {
    const LoginBloc::State state = bloc_->state();
    button_->setLoading(state == LoginBloc::State::loading);
    notice_->setVisible(state == LoginBloc::State::deviceLimit);
    password_->setObscured(bloc_->obscure());
}

void LoginPage::finish() {
    // A second success (after a second press) finds the dialog already closing.
    if (finished_)
        return;
    finished_ = true;
    // Synchronises before closing, and runs the caller's continuation last, after the card has
    // closed.
    scope_.synchronise();
    close();
    if (onSignedIn_)
        onSignedIn_();
}

} // namespace zelvo
