#include "LogoutConfirmDialog.h"

#include "accounts/AccountSession.h"

namespace zelvo {

LogoutConfirmDialog* LogoutConfirmDialog::show(QWidget* context) {
    auto* dialog = new LogoutConfirmDialog(AccountScope::current());
    dialog->openOver(context, Barrier::dimmed);
    return dialog;
}

LogoutConfirmDialog::LogoutConfirmDialog(const AccountScope& scope)
    : QuestionDialog(QStringLiteral("logoutConfirmDialog"), scope, qtTrId("profile.logout"),
                     qtTrId("profile.do_you_want_logout")) {}

QCoro::Task<std::optional<QString>> LogoutConfirmDialog::answer() {
    const AccountScope scope = this->scope();
    const std::optional<QString> failure = co_await AccountSession::signOut();
    if (failure)
        co_return failure;
    // Signed out, whether or not the dialog is still open: the window follows the sign-out, and
    // the catalogue is synchronised without it.
    scope.synchronise();
    co_return std::nullopt;
}

} // namespace zelvo
