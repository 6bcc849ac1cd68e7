/*
 * First registration step: login, password and confirmation fields above a button. The button and
 * Enter in any field both lead to submit, which validates all three fields and then opens
 * RegisterSecond over this card with the password and the login stripped of spaces. The eye
 * toggles on both password fields flip one shared flag.
 */
#include "RegisterDesktop.h"

#include "AccountScope.h"
#include "RegisterSecond.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

RegisterDesktop* RegisterDesktop::show(QWidget* context) {
    auto* page = new RegisterDesktop(AccountScope::current().look);
    page->openOver(context, Barrier::transparent);
    return page;
}

RegisterDesktop::RegisterDesktop(const Look& look)
    : AccountCard(QStringLiteral("registerDesktop"), cardWidth, look),
      login_(new FormField(qtTrId("reg.lg_txt"), look, this)),
      password_(new FormField(qtTrId("reg.ps_txt"), look, this)),
      confirm_(new FormField(qtTrId("reg.pscon_txt"), look, this)),
      button_(myElevatedButton(
          qtTrId("reg.reg_btn"), [this] { submit(); }, false, std::nullopt, this)) {
    addTitle(qtTrId("reg.reg"));
    // The e-mail hint asks input methods for characters that fit an e-mail login.
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    prepareNewPasswordFields(login_, password_, confirm_);
    for (FormField* field : {login_, password_, confirm_}) {
        field->validateWhileTyping();
        column()->addWidget(field);
        connect(field, &FormField::submitted, this, &RegisterDesktop::submit);
    }
    // Both eyes flip the same flag, so the two password fields always show or hide together.
    password_->addEye([this] { flipPasswordVisible(); });
    confirm_->addEye([this] { flipPasswordVisible(); });
    column()->addWidget(button_);
}

void RegisterDesktop::flipPasswordVisible() {
    passwordVisible_ = !passwordVisible_;
    password_->setObscured(!passwordVisible_);
    confirm_->setObscured(!passwordVisible_);
}

void RegisterDesktop::submit() {
    // If any field fails validation, nothing opens.
    if (!validateAll({login_, password_, confirm_}))
        return;
    // Spaces are removed from the login, while the password is passed as typed, in
    // password-then-login order.
    RegisterSecond::show(this, password_->text(), withoutSpaces(login_->text()));
}

} // namespace zelvo
