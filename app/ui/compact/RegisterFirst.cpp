/*
 * Builds registration step 1 as an AccountFormPage. It has login, password and confirm fields,
 * each validated while typing and submitting on Enter, plus a register button and a back link. The
 * two eye buttons share one visibility flag, so both password fields are always shown or hidden
 * together. submit validates all three fields, then pushes step 2 and lists this page as an
 * earlier step.
 */
#include "RegisterFirst.h"

#include "RegisterSecondCompact.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"

#include <QLineEdit>

namespace zelvo {

RegisterFirst::RegisterFirst(NavigationStack& windowStack, QWidget* parent)
    : AccountFormPage(QStringLiteral("registerFirst"), "reg.reg", windowStack, parent) {
    addTitleBar("");
    addHeading("reg.reg");
    login_ = addField("reg.lg_txt", QStringLiteral("loginField"));
    // These hints affect only the input method's keyboard and do not restrict what can be typed.
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    password_ = addField("reg.ps_txt", QStringLiteral("passwordField"));
    // Both eyes call the same toggle, so either one flips both fields.
    password_->addEye([this] { flipPasswordVisible(); });
    confirm_ = addField("reg.pscon_txt", QStringLiteral("confirmField"));
    confirm_->addEye([this] { flipPasswordVisible(); });
    prepareNewPasswordFields(login_, password_, confirm_);
    for (FormField* field : {login_, password_, confirm_}) {
        field->validateWhileTyping();
        // Enter in any of the three fields submits, just as the button does.
        connect(field, &FormField::submitted, this, &RegisterFirst::submit);
    }
    button_ = addButton("reg.reg_btn", [this] { submit(); });
    back_ = addLink("reg.back", [this] { closeWith(); });
    setFirstFocus(login_->edit());
}

void RegisterFirst::flipPasswordVisible() {
    passwordVisible_ = !passwordVisible_;
    password_->setObscured(!passwordVisible_);
    confirm_->setObscured(!passwordVisible_);
}

void RegisterFirst::submit() {
    if (!validateAll({login_, password_, confirm_}))
        return;
    const QString password = password_->text();
    // Spaces are removed from the login, while the password is passed exactly as typed.
    const QString login = withoutSpaces(login_->text());
    pushNext([this, password, login] {
        // Step 2 takes the password first and the login second. Passing {this} lets this page
        // close together with the later steps.
        return RegisterSecondCompact::page(password, login, this->windowStack(), {this});
    });
}

} // namespace zelvo
