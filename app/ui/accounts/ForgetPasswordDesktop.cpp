/*
 * Runs the first reset step: a single login field validated as for sign-in, and a next button.
 * Enter or next sends the login to the bloc only when validation passes. The loading state drives
 * the spinner, and a failure shows a snackbar. On the first success the card closes and the code
 * step opens over the same window for the login as typed.
 */
#include "ForgetPasswordDesktop.h"

#include "AccountScope.h"
#include "ConfirmPasswordPage.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {

ForgetPasswordDesktop* ForgetPasswordDesktop::show(QWidget* context) {
    auto* page = new ForgetPasswordDesktop(AccountScope::current().look);
    page->openOver(context, Barrier::transparent);
    return page;
}

ForgetPasswordDesktop::ForgetPasswordDesktop(const Look& look)
    : AccountCard(QStringLiteral("forgetPasswordDesktop"), cardWidth, look),
      bloc_(new ForgetPasswordBloc(this)),
      login_(new FormField(qtTrId("login.lg_txt"), look, this)),
      button_(myElevatedButton(
          qtTrId("forget.next"), [this] { submit(); }, false, std::nullopt, this)) {
    setAccessibleName(qtTrId("login.forget"));
    login_->setObjectName(QStringLiteral("loginField"));
    // Only a hint to the input method that e-mail characters are expected.
    login_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    login_->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::signIn); });
    column()->addWidget(login_);
    column()->addWidget(button_);
    connect(login_, &FormField::submitted, this, &ForgetPasswordDesktop::submit);
    connect(bloc_, &ForgetPasswordBloc::stateChanged, this,
            [this](ForgetPasswordBloc::State state) {
                button_->setLoading(state == ForgetPasswordBloc::State::loading);
            });
    connect(bloc_, &ForgetPasswordBloc::forgetFailed, this, &ForgetPasswordDesktop::showSnackbar);
    connect(bloc_, &ForgetPasswordBloc::forgetSucceeded, this, [this] {
        // Without this guard, a second success from a repeated press would open a second code
        // dialog.
        if (finished_)
            return;
        finished_ = true;
        // The window and the login are taken before close, because the next dialog needs them.
        QWidget* context = window();
        const QString login = login_->text();
        close();
        ConfirmPasswordPage::show(context, login);
    });
}

void ForgetPasswordDesktop::submit() {
    if (login_->validate())
        bloc_->sendForget(login_->text());
}

} // namespace zelvo
