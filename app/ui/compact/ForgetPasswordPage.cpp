/*
 * Runs the first step of a password reset. The login field is validated and sent through a
 * ForgetPasswordBloc of the page's own. The holder's state drives the button's spinner, a failure
 * shows its message, and a success pushes the code page above this one. The login actually sent is
 * kept in sentLogin_, so the code page gets it even if the field was edited meanwhile.
 */
#include "ForgetPasswordPage.h"

#include "ConfirmPasswordPageCompact.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"

#include <QLineEdit>

namespace zelvo {

ForgetPasswordPage* ForgetPasswordPage::page(NavigationStack& windowStack) {
    return new ForgetPasswordPage(windowStack);
}

ForgetPasswordPage::ForgetPasswordPage(NavigationStack& windowStack, QWidget* parent)
    : AccountFormPage(QStringLiteral("forgetPasswordPage"), "forget.title", windowStack, parent),
      bloc_(new ForgetPasswordBloc(this)) {
    addTitleBar("forget.title");
    login_ = addField("login.lg_txt", QStringLiteral("loginField"));
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    login_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    button_ = addButton("forget.next", [this] { submit(); });
    setFirstFocus(login_->edit());

    connect(login_, &FormField::submitted, this, &ForgetPasswordPage::submit);
    connect(bloc_, &ForgetPasswordBloc::stateChanged, this,
            [this](ForgetPasswordBloc::State state) {
                button_->setLoading(state == ForgetPasswordBloc::State::loading);
            });
    connect(bloc_, &ForgetPasswordBloc::forgetFailed, this, &ForgetPasswordPage::showMessage);
    connect(bloc_, &ForgetPasswordBloc::forgetSucceeded, this, [this] {
        // Copied by value, so the page maker holds its own copy of the login of the answered
        // request, not the member itself.
        const QString login = sentLogin_;
        pushNext([this, login] {
            return ConfirmPasswordPageCompact::page(login, this->windowStack(), {this});
        });
    });
}

void ForgetPasswordPage::submit() {
    if (!login_->validate())
        return;
    // The holder drops a request while one is under way: the code goes to the login of the
    // request it sent, whatever the field holds when the answer comes.
    if (bloc_->state() != ForgetPasswordBloc::State::loading)
        sentLogin_ = login_->text();
    bloc_->sendForget(login_->text());
}

} // namespace zelvo
