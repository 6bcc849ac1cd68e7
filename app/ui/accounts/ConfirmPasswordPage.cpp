/*
 * Runs the second reset step. Every edit and each press of next try the code, but only a code that
 * fiveDigitCode turns into a number reaches the bloc, along with the login from step one. The
 * confirm-loading state drives the spinner, and failures show a snackbar. The first success closes
 * this card and opens the new-password step for the same login.
 */
#include "ConfirmPasswordPage.h"

#include "AccountScope.h"
#include "ChangingPasswordPage.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/MyElevatedButton.h"

namespace zelvo {

ConfirmPasswordPage* ConfirmPasswordPage::show(QWidget* context, QString login) {
    auto* page = new ConfirmPasswordPage(AccountScope::current().look, std::move(login));
    page->openOver(context, Barrier::transparent);
    return page;
}

ConfirmPasswordPage::ConfirmPasswordPage(const Look& look, QString login)
    : CodeDialog(QStringLiteral("confirmPasswordPage"), look, QString()), login_(std::move(login)),
      bloc_(new ForgetPasswordBloc(this)) {
    setAccessibleName(qtTrId("login.forget"));
    onCode([this](const QString& code) { send(code); },
           [this](const QString& code) { send(code); });
    connect(bloc_, &ForgetPasswordBloc::stateChanged, this,
            [this](ForgetPasswordBloc::State state) {
                nextButton()->setLoading(state == ForgetPasswordBloc::State::confirmLoading);
            });
    connect(bloc_, &ForgetPasswordBloc::confirmFailed, this, &ConfirmPasswordPage::showSnackbar);
    connect(bloc_, &ForgetPasswordBloc::confirmSucceeded, this, [this] {
        // The window and the login are taken before finishOnce closes the card.
        QWidget* context = window();
        const QString login = login_;
        if (finishOnce())
            ChangingPasswordPage::show(context, login);
    });
}

void ConfirmPasswordPage::send(const QString& code) {
    if (const auto number = fiveDigitCode(code))
        bloc_->sendForgetConfirm(login_, *number);
}

} // namespace zelvo
