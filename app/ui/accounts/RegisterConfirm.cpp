/*
 * Third registration step: a code dialog whose prompt depends on whether the login is an e-mail
 * address, backed by a RegConfirmBloc. Codes entered through either callback of onCode go to send,
 * which forwards only codes that fiveDigitCode accepts, together with the login and password. The
 * bloc's state drives the next button's loading look, a failure shows a snackbar, and a success
 * calls finishOnce.
 */
#include "RegisterConfirm.h"

#include "accounts/RegConfirmBloc.h"
#include "accounts/Validators.h"
#include "kit/MyElevatedButton.h"
#include "text/IsEmail.h"

namespace zelvo {

QString codePromptFor(const QString& login) {
    return qtTrId(isEmail(login) ? "reg.enter_email_code" : "reg.enter_sms_code");
}

RegisterConfirm* RegisterConfirm::show(QWidget* context, QString password, QString login) {
    auto* page =
        new RegisterConfirm(AccountScope::current(), std::move(login), std::move(password));
    // show takes the password before the login and swaps them into the constructor's
    // login-then-password order.
    page->openOver(context, Barrier::transparent);
    return page;
}

RegisterConfirm::RegisterConfirm(const AccountScope& scope, QString login, QString password)
    : CodeDialog(QStringLiteral("registerConfirm"), scope.look, codePromptFor(login)),
      scope_(scope), login_(std::move(login)), password_(std::move(password)),
      bloc_(new RegConfirmBloc(this)) {
    setAccessibleName(qtTrId("reg.reg"));
    onCode([this](const QString& code) { send(code); },
           [this](const QString& code) { send(code); });
    connect(bloc_, &RegConfirmBloc::stateChanged, this, [this](RegConfirmBloc::State state) {
        nextButton()->setLoading(state == RegConfirmBloc::State::loading);
    });
    connect(bloc_, &RegConfirmBloc::regConfirmFailed, this, &RegisterConfirm::showSnackbar);
    // The sign-in that the registration makes is followed by the window itself.
    connect(bloc_, &RegConfirmBloc::regConfirmSucceeded, this, &RegisterConfirm::finishOnce);
}

void RegisterConfirm::send(const QString& code) {
    // A code that fiveDigitCode rejects is dropped without any message and without a request.
    if (const auto number = fiveDigitCode(code))
        bloc_->sendRegConfirm(login_, password_, *number);
}

} // namespace zelvo
