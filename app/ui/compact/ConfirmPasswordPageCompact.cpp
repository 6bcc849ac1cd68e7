/*
 * The reset-code step. When the code field is full and fiveDigitCode accepts the code, the bloc
 * sends the confirmation for the login. The bloc's state drives the Next button's spinner, and
 * failures are shown as a message. On success it pushes the new-password page. That page receives
 * the earlier step pages with this one appended, so the whole flow travels with it.
 */
#include "ConfirmPasswordPageCompact.h"

#include "ChangingPasswordPageCompact.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/Validators.h"
#include "kit/MyElevatedButton.h"

namespace zelvo {

ConfirmPasswordPageCompact*
ConfirmPasswordPageCompact::page(QString login, NavigationStack& windowStack,
                                 QList<QPointer<QWidget>> earlierSteps) {
    return new ConfirmPasswordPageCompact(std::move(login), windowStack, std::move(earlierSteps));
}

ConfirmPasswordPageCompact::ConfirmPasswordPageCompact(QString login, NavigationStack& windowStack,
                                                       QList<QPointer<QWidget>> earlierSteps,
                                                       QWidget* parent)
    : CodePageCompact(QStringLiteral("confirmPasswordPageCompact"), windowStack, parent),
      login_(std::move(login)), earlierSteps_(std::move(earlierSteps)),
      bloc_(new ForgetPasswordBloc(this)) {
    onFullCode([this](const QString& code) {
        // A code that fiveDigitCode rejects sends nothing and leaves the page as it is.
        if (const auto number = fiveDigitCode(code))
            bloc_->sendForgetConfirm(login_, *number);
    });
    connect(bloc_, &ForgetPasswordBloc::stateChanged, this,
            [this](ForgetPasswordBloc::State state) {
                nextButton()->setLoading(state == ForgetPasswordBloc::State::confirmLoading);
            });
    connect(bloc_, &ForgetPasswordBloc::confirmFailed, this,
            &ConfirmPasswordPageCompact::showMessage);
    connect(bloc_, &ForgetPasswordBloc::confirmSucceeded, this, [this] {
        // A copy, so earlierSteps_ stays unchanged if confirmation succeeds again; a QPointer
        // entry reads null once its page is deleted.
        QList<QPointer<QWidget>> flow = earlierSteps_;
        flow << this;
        // The new-password page is built by the lambda given to pushNext, with the stack this page
        // was made for.
        pushNext([this, flow] {
            return ChangingPasswordPageCompact::page(login_, this->windowStack(), flow);
        });
    });
}

} // namespace zelvo
