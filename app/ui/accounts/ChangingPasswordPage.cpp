/*
 * Shows the third reset step for a fixed login: the login in a disabled field, and the new
 * password with its confirmation, which prepareNewPasswordFields sets up together. Submitting
 * validates all three fields and sends the reset for the stored login with an empty third
 * argument. The bloc's state drives the spinner and a shared password visibility. After the reset,
 * a sign-in success just closes the card, while a sign-in failure closes it and shows the message
 * over the window.
 */
#include "ChangingPasswordPage.h"

#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "kit/SnackBar.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

ChangingPasswordPage* ChangingPasswordPage::show(QWidget* context, QString login) {
    auto* page = new ChangingPasswordPage(AccountScope::current(), std::move(login));
    page->openOver(context, Barrier::transparent);
    return page;
}

ChangingPasswordPage::ChangingPasswordPage(const AccountScope& scope, QString login)
    : AccountCard(QStringLiteral("changingPasswordPage"), cardWidth, scope.look), scope_(scope),
      loginText_(std::move(login)), bloc_(new ForgetPasswordBloc(this)),
      login_(new FormField(qtTrId("reg.lg_txt"), scope.look, this)),
      password_(new FormField(qtTrId("reg.ps_txt"), scope.look, this)),
      confirm_(new FormField(qtTrId("reg.pscon_txt"), scope.look, this)),
      button_(myElevatedButton(
          qtTrId("reg.reg_btn"), [this] { submit(); }, false, std::nullopt, this)) {
    addTitle(qtTrId("new_password.title"));
    login_->edit()->setText(loginText_);
    login_->edit()->setEnabled(false);
    prepareNewPasswordFields(login_, password_, confirm_);
    for (FormField* field : {login_, password_, confirm_}) {
        column()->addWidget(field);
        connect(field, &FormField::submitted, this, &ChangingPasswordPage::submit);
    }
    // Both eyes toggle one visibility flag in the bloc. showState applies that flag to both
    // fields, so they show or hide together.
    password_->addEye([this] { bloc_->changePasswordVisibility(); });
    confirm_->addEye([this] { bloc_->changePasswordVisibility(); });
    column()->addWidget(button_);
    addLink(qtTrId("reg.back"), QStringLiteral("#00A651"), [this] { close(); });

    connect(bloc_, &ForgetPasswordBloc::stateChanged, this, &ChangingPasswordPage::showState);
    connect(bloc_, &ForgetPasswordBloc::resetFailed, this, &ChangingPasswordPage::showSnackbar);
    // finished_ makes the first of the two sign-in results the only one acted on.
    connect(bloc_, &ForgetPasswordBloc::resetLoginSucceeded, this, [this] {
        if (finished_)
            return;
        finished_ = true;
        close();
    });
    connect(bloc_, &ForgetPasswordBloc::resetLoginFailed, this, [this](const QString& message) {
        if (finished_)
            return;
        finished_ = true;
        // The new password is in force; the user signs in from the sign-in dialog.
        QWidget* host = window();
        close();
        ContextExtension::showSnackbar(host, message);
    });
}

void ChangingPasswordPage::showState() {
    button_->setLoading(bloc_->state() == ForgetPasswordBloc::State::resetLoading);
    password_->setObscured(!bloc_->passwordVisible());
    confirm_->setObscured(!bloc_->passwordVisible());
}

void ChangingPasswordPage::submit() {
    if (!validateAll({login_, password_, confirm_}))
        return;
    // The login comes from loginText_, not from the disabled field's text.
    bloc_->sendResetPassword(loginText_, password_->text(), QString());
}

} // namespace zelvo
