/*
 * Confirms account deletion with a code, and the prompt names the stored user name. Edits do
 * nothing; next sends the code only when fiveDigitCode yields a number. A failure shows a
 * snackbar, and a success closes the card once through finishOnce.
 */
#include "DeleteConfirm.h"

#include "RegisterConfirm.h"
#include "accounts/RegConfirmBloc.h"
#include "accounts/Validators.h"
#include "settings/Preferences.h"

namespace zelvo {

DeleteConfirm* DeleteConfirm::show(QWidget* context) {
    auto* dialog = new DeleteConfirm(AccountScope::current());
    dialog->openOver(context, Barrier::transparent);
    return dialog;
}

DeleteConfirm::DeleteConfirm(const AccountScope& scope)
    : CodeDialog(QStringLiteral("deleteConfirm"), scope.look,
                 codePromptFor(Preferences::instance().getUsername())),
      scope_(scope), bloc_(new RegConfirmBloc(this)) {
    setAccessibleName(qtTrId("profile.delete_account"));
    // Passing nullptr leaves textChanged unconnected, so only next sends the code.
    onCode(nullptr, [this](const QString& code) {
        if (const auto number = fiveDigitCode(code))
            bloc_->deleteConfirm(*number);
    });
    connect(bloc_, &RegConfirmBloc::deleteConfirmFailed, this, &DeleteConfirm::showSnackbar);
    // The sign-out that the deletion makes is followed by the window itself.
    connect(bloc_, &RegConfirmBloc::deleteConfirmSucceeded, this, &DeleteConfirm::finishOnce);
}

} // namespace zelvo
