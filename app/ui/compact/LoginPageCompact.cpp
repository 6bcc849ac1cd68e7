/*
 * Builds the compact sign-in form on AccountFormPage and ties it to a LoginBloc of its own. submit
 * validates both fields and sends the login without spaces. Each state change updates the button's
 * spinner, the device-limit notice and the password's obscuring. A successful sign-in, by password
 * or through the provider row, makes the main page the only page, but only while this page is
 * still on the stack. The reset and registration links push their pages above this one.
 */
#include "LoginPageCompact.h"

#include "ForgetPasswordPage.h"
#include "RegisterFirst.h"
#include "SocialLogin.h"
#include "accounts/LoginBloc.h"
#include "accounts/Validators.h"
#include "kit/FollowLanguage.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "network/NetworkBloc.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

LoginPageCompact* LoginPageCompact::page(NavigationStack& windowStack) {
    return new LoginPageCompact(windowStack);
}

LoginPageCompact::LoginPageCompact(NavigationStack& windowStack, QWidget* parent)
    : AccountFormPage(QStringLiteral("loginPageCompact"), "login.welcome", windowStack, parent),
      bloc_(new LoginBloc(this)) {
    addTitleBar("");
    addHeading("login.welcome");
    addSubtitle("login.sign_to");
    login_ = addField("login.lg_txt", QStringLiteral("loginField"));
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    login_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    password_ = addField("login.ps_txt", QStringLiteral("passwordField"));
    password_->setValidator(
        [](const QString& text) { return passwordValidator(text, FormVariant::signIn); });
    // The eye asks the holder to toggle its obscure flag; showState copies that flag into the
    // field.
    password_->addEye([this] { bloc_->textObscure(); });
    forget_ = addLink(
        "login.forget",
        [this] { pushNext([this] { return ForgetPasswordPage::page(this->windowStack()); }); },
        Qt::AlignRight);
    button_ = addButton("login.lg_btn", [this] { submit(); });
    register_ = addLink("login.reg", [this] {
        pushNext([this] { return new RegisterFirst(this->windowStack()); });
    });
    providers_ = SocialLogin::page(card());
    column()->addWidget(providers_);
    addDeviceLimitNotice();
    setFirstFocus(login_->edit());

    for (FormField* field : {login_, password_})
        connect(field, &FormField::submitted, this, &LoginPageCompact::submit);
    connect(bloc_, &LoginBloc::stateChanged, this, &LoginPageCompact::showState);
    connect(bloc_, &LoginBloc::loginFailed, this, &LoginPageCompact::showMessage);
    connect(bloc_, &LoginBloc::loginSucceeded, this, [this] {
        // An answer that arrives after the page has left the stack is dropped, so it cannot
        // replace a stack that has moved on.
        if (!isOnStack())
            return;
        NetworkBloc::instance().getAll();
        showMainPageAlone();
    });
    // The row has started the synchronisation itself.
    connect(providers_, &SocialLogin::signedIn, this, [this] {
        if (isOnStack())
            showMainPageAlone();
    });
}

// Shown only while the holder is in its device-limit state, under the provider row.
void LoginPageCompact::addDeviceLimitNotice() {
    notice_ = new QLabel(card());
    notice_->setObjectName(QStringLiteral("deviceLimitNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #FF3A44; font-size: 14px; }"));
    followLanguage(notice_, [this] {
        notice_->setText(qtTrId("login.info"));
        notice_->setAccessibleName(notice_->text());
    });
    notice_->hide();
    column()->addWidget(notice_);
}

void LoginPageCompact::submit() {
    if (!validateAll({login_, password_}))
        return;
    // Spaces are removed from the login only for the request; the field keeps what was typed.
    bloc_->login(withoutSpaces(login_->text()), password_->text());
}

void LoginPageCompact::showState() {
    const LoginBloc::State state = bloc_->state();
    button_->setLoading(state == LoginBloc::State::loading);
    const bool limitReached = state == LoginBloc::State::deviceLimit;
    // The alert fires only on the change from hidden to shown, so repeated device-limit states do
    // not announce it again.
    if (limitReached && !notice_->isVisible()) {
        notice_->show();
        // A screen reader hears the notice the moment it shows, as it hears a snack bar.
        QAccessibleEvent alert(notice_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // This line also hides the notice for every other state.
    notice_->setVisible(limitReached);
    password_->setObscured(bloc_->obscure());
}

} // namespace zelvo
