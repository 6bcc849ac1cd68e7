/*
 * Runs the code step of a login change. Each edit and each press of next hand the code to the
 * confirm bloc, but a code is sent only once every cell is filled. The bloc's loading state drives
 * the button's spinner, and a failure shows a snackbar. A success closes the dialog once and
 * stores the typed new login as the user name.
 */
#include "ChangeLoginConfirmCodeDesktop.h"

#include "accounts/CodeFieldModel.h"
#include "accounts/LoginConfirmPasswordBloc.h"
#include "kit/MyElevatedButton.h"
#include "settings/Preferences.h"

namespace zelvo {

ChangeLoginConfirmCodeDesktop* ChangeLoginConfirmCodeDesktop::show(QWidget* context,
                                                                   QString newLogin) {
    auto* page = new ChangeLoginConfirmCodeDesktop(AccountScope::current(), std::move(newLogin));
    page->openOver(context, Barrier::dimmed);
    return page;
}

ChangeLoginConfirmCodeDesktop::ChangeLoginConfirmCodeDesktop(const AccountScope& scope,
                                                             QString newLogin)
    : CodeDialog(QStringLiteral("changeLoginConfirmCode"), scope.look, QString()), scope_(scope),
      newLogin_(std::move(newLogin)), bloc_(new LoginConfirmPasswordBloc(this)) {
    setAccessibleName(qtTrId("profile.change_username"));
    onCode([this](const QString& code) { send(code); },
           [this](const QString& code) { send(code); });
    connect(bloc_, &LoginConfirmPasswordBloc::stateChanged, this,
            [this](LoginConfirmPasswordBloc::State state) {
                nextButton()->setLoading(state == LoginConfirmPasswordBloc::State::loading);
            });
    connect(bloc_, &LoginConfirmPasswordBloc::confirmFailed, this,
            &ChangeLoginConfirmCodeDesktop::showSnackbar);
    connect(bloc_, &LoginConfirmPasswordBloc::confirmSucceeded, this, [this] {
        // Taken as a local before finishOnce closes the dialog, so the stored name does not depend
        // on the dialog after it closes.
        const QString newLogin = newLogin_;
        if (finishOnce())
            Preferences::instance().setUsername(newLogin);
    });
}

void ChangeLoginConfirmCodeDesktop::send(const QString& code) {
    // A partial code sends nothing. The request goes out when the last cell is filled, whether by
    // typing or by pressing next.
    if (code.size() == CodeFieldModel::cellCount)
        bloc_->confirm(code);
}

} // namespace zelvo
