/*
 * Confirms the code sent to a new login. The inherited code page hands each full code to the bloc.
 * The bloc's state drives the next button's loading look and a failure shows as a message. Success
 * stores the new login and closes the page.
 */
#include "ChangeLoginConfirmCode.h"

#include "accounts/LoginConfirmPasswordBloc.h"
#include "kit/MyElevatedButton.h"
#include "settings/Preferences.h"

namespace zelvo {

ChangeLoginConfirmCode* ChangeLoginConfirmCode::page(QString newLogin,
                                                     NavigationStack& windowStack) {
    return new ChangeLoginConfirmCode(std::move(newLogin), windowStack);
}

ChangeLoginConfirmCode::ChangeLoginConfirmCode(QString newLogin, NavigationStack& windowStack,
                                               QWidget* parent)
    : CodePageCompact(QStringLiteral("changeLoginConfirmCode"), windowStack, parent),
      newLogin_(std::move(newLogin)), bloc_(new LoginConfirmPasswordBloc(this)) {
    // Every full code is sent, so a code corrected after a failure goes to the bloc again.
    onFullCode([this](const QString& code) { bloc_->confirm(code); });
    connect(bloc_, &LoginConfirmPasswordBloc::stateChanged, this,
            [this](LoginConfirmPasswordBloc::State state) {
                nextButton()->setLoading(state == LoginConfirmPasswordBloc::State::loading);
            });
    connect(bloc_, &LoginConfirmPasswordBloc::confirmFailed, this,
            &ChangeLoginConfirmCode::showMessage);
    connect(bloc_, &LoginConfirmPasswordBloc::confirmSucceeded, this, [this] {
        // An answer that arrives after the page has left the stack stores nothing and closes
        // nothing.
        if (!isOnStack())
            return;
        Preferences::instance().setUsername(newLogin_);
        closeWith();
    });
}

} // namespace zelvo
