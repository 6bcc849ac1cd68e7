/*
 * Asks whether to delete the account. The answer coroutine requests the deletion and, when that
 * succeeds, opens the code dialog.
 */
#include "DeleteAlertDialog.h"

#include "DeleteConfirm.h"
#include "accounts/AccountSession.h"

#include <QPointer>

namespace zelvo {

DeleteAlertDialog* DeleteAlertDialog::show(QWidget* context) {
    auto* dialog = new DeleteAlertDialog(AccountScope::current());
    dialog->openOver(context, Barrier::dimmed);
    return dialog;
}

DeleteAlertDialog::DeleteAlertDialog(const AccountScope& scope)
    : QuestionDialog(QStringLiteral("deleteAlertDialog"), scope, qtTrId("profile.delete_account"),
                     qtTrId("profile.do_you_want_delete_account")) {}

QCoro::Task<std::optional<QString>> DeleteAlertDialog::answer() {
    // Held in a QPointer because the window may be gone when the request returns; in that case no
    // code dialog opens.
    QPointer<QWidget> host = window();
    const std::optional<QString> failure = co_await AccountSession::deleteProfile();
    // A failure message is handed back to QuestionDialog as returned.
    if (failure)
        co_return failure;
    // The code dialog opens over the window even when the question was closed meanwhile.
    if (host)
        DeleteConfirm::show(host);
    co_return std::nullopt;
}

} // namespace zelvo
