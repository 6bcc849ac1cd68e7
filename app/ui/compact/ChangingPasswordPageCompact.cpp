/*
 * Third step of the phone password reset. It shows the login fixed, takes the new password twice,
 * and sends it with the login given at construction. The bloc's state sets the button's loading
 * look and whether both password fields are obscured. A failed reset shows a message. A failed
 * sign-in afterwards closes back through earlierSteps_ and shows the message on the new top page.
 * A sign-in that succeeds reloads network data and leaves the main page alone.
 */
#include "ChangingPasswordPageCompact.h"

#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"
#include "network/NetworkBloc.h"

#include <QLineEdit>

namespace zelvo {

ChangingPasswordPageCompact*
ChangingPasswordPageCompact::page(QString login, NavigationStack& windowStack,
                                  QList<QPointer<QWidget>> earlierSteps) {
    return new ChangingPasswordPageCompact(std::move(login), windowStack, std::move(earlierSteps));
}

ChangingPasswordPageCompact::ChangingPasswordPageCompact(QString login,
                                                         NavigationStack& windowStack,
                                                         QList<QPointer<QWidget>> earlierSteps,
                                                         QWidget* parent)
    : AccountFormPage(QStringLiteral("changingPasswordPageCompact"), "new_password.title",
                      windowStack, parent),
      loginText_(std::move(login)), earlierSteps_(std::move(earlierSteps)),
      bloc_(new ForgetPasswordBloc(this)) {
    addHeading("new_password.title");
    login_ = addField("reg.lg_txt", QStringLiteral("loginField"));
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The login field only displays the login; submit sends loginText_, never the field's text.
    login_->edit()->setText(loginText_);
    login_->edit()->setEnabled(false);
    password_ = addField("reg.ps_txt", QStringLiteral("passwordField"));
    // Both eyes flip one shared visibility flag, so showState shows or hides the two fields
    // together.
    password_->addEye([this] { bloc_->changePasswordVisibility(); });
    confirm_ = addField("reg.pscon_txt", QStringLiteral("confirmField"));
    confirm_->addEye([this] { bloc_->changePasswordVisibility(); });
    prepareNewPasswordFields(login_, password_, confirm_);
    // Only the password fields submit on Enter, since the login field is disabled.
    for (FormField* field : {password_, confirm_})
        connect(field, &FormField::submitted, this, &ChangingPasswordPageCompact::submit);
    button_ = addButton("reg.reg_btn", [this] { submit(); });
    // The back link closes this page alone, without the earlier reset steps.
    addLink("reg.back", [this] { closeWith(); });
    setFirstFocus(password_->edit());

    connect(bloc_, &ForgetPasswordBloc::stateChanged, this,
            &ChangingPasswordPageCompact::showState);
    connect(bloc_, &ForgetPasswordBloc::resetFailed, this,
            &ChangingPasswordPageCompact::showMessage);
    connect(bloc_, &ForgetPasswordBloc::resetLoginFailed, this,
            &ChangingPasswordPageCompact::returnToSignIn);
    // The holder has stored the sign-in with the new password: as after any sign-in.
    connect(bloc_, &ForgetPasswordBloc::resetLoginSucceeded, this, [this] {
        if (!isOnStack())
            return;
        // Data is fetched again for the signed-in user before the main page replaces the stack.
        NetworkBloc::instance().getAll();
        showMainPageAlone();
    });
}

void ChangingPasswordPageCompact::showState() {
    button_->setLoading(bloc_->state() == ForgetPasswordBloc::State::resetLoading);
    password_->setObscured(!bloc_->passwordVisible());
    confirm_->setObscured(!bloc_->passwordVisible());
}

void ChangingPasswordPageCompact::submit() {
    if (!validateAll({login_, password_, confirm_}))
        return;
    bloc_->sendResetPassword(loginText_, password_->text(), QString());
}

// The new password is in force; the user signs in with it on the page the reset began from.
void ChangingPasswordPageCompact::returnToSignIn(const QString& message) {
    // A page already off the stack ignores the late answer.
    if (!isOnStack())
        return;
    // Closing first makes the snackbar land on the page that is on top after the earlier steps
    // have closed.
    closeWith(earlierSteps_);
    ContextExtension::showSnackbar(this->windowStack().top(), message);
}

} // namespace zelvo
