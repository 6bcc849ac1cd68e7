/*
 * Runs the final registration step on top of CodePageCompact. Once the full code is typed, a
 * five-digit number taken from it is sent to a RegConfirmBloc owned by the page, together with the
 * login and password from the earlier steps. Loading state drives the next button's spinner, and a
 * failure shows the message. Success closes this page together with earlierSteps.
 */
#include "RegisterConfirmCompact.h"

#include "accounts/RegConfirmBloc.h"
#include "accounts/Validators.h"
#include "kit/MyElevatedButton.h"

namespace zelvo {

// The factory gives no parent, so ownership passes to whatever the page is pushed onto.
RegisterConfirmCompact* RegisterConfirmCompact::page(QString login, QString password,
                                                     NavigationStack& windowStack,
                                                     QList<QPointer<QWidget>> earlierSteps) {
    return new RegisterConfirmCompact(std::move(login), std::move(password), windowStack,
                                      std::move(earlierSteps));
}

RegisterConfirmCompact::RegisterConfirmCompact(QString login, QString password,
                                               NavigationStack& windowStack,
                                               QList<QPointer<QWidget>> earlierSteps,
                                               QWidget* parent)
    : CodePageCompact(QStringLiteral("registerConfirmCompact"), windowStack, parent),
      login_(std::move(login)), password_(std::move(password)),
      earlierSteps_(std::move(earlierSteps)), bloc_(new RegConfirmBloc(this)) {
    onFullCode([this](const QString& code) {
        // A code that fiveDigitCode rejects sends nothing, and no message is shown.
        if (const auto number = fiveDigitCode(code))
            bloc_->sendRegConfirm(login_, password_, *number);
    });
    connect(bloc_, &RegConfirmBloc::stateChanged, this, [this](RegConfirmBloc::State state) {
        nextButton()->setLoading(state == RegConfirmBloc::State::loading);
    });
    connect(bloc_, &RegConfirmBloc::regConfirmFailed, this, &RegisterConfirmCompact::showMessage);
    connect(bloc_, &RegConfirmBloc::regConfirmSucceeded, this,
            [this] { closeWith(earlierSteps_); });
}

} // namespace zelvo
