/*
 * Confirms a login change. It reads the stored old login, then sends that login, its type and the
 * typed code as text fields. It reports success or the transport failure's message, and checks
 * through a QPointer before setting any state that the bloc still exists.
 */
#include "LoginConfirmPasswordBloc.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "Validators.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo {

LoginConfirmPasswordBloc::LoginConfirmPasswordBloc(QObject* parent)
    : QObject(parent), api_(new ApiService(this)) {}

void LoginConfirmPasswordBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void LoginConfirmPasswordBloc::confirm(QString code) {
    startDetached(
        handleConfirm(std::move(code)),
        {logAccounts(), QStringLiteral("Confirming a login change"), qtTrId("toast.serverError")});
}

QCoro::Task<> LoginConfirmPasswordBloc::handleConfirm(QString code) {
    QPointer<LoginConfirmPasswordBloc> self(this);
    setState(State::loading);
    // The stored user name is still the old login here.
    const QString oldLogin = Preferences::instance().getUsername();
    const ApiService::TextFields fields{
        {QStringLiteral("old_username"), Str::addPlusToPhone(oldLogin)},
        {QStringLiteral("username_type"), usernameType(oldLogin)},
        {QStringLiteral("code"), code},
    };
    // Only TransportError is caught here. The reply's content is not read, so getting past the
    // await counts as success.
    try {
        co_await api_->confirmChangeLogin(fields, nullptr);
    } catch (const TransportError& error) {
        if (self) {
            setState(State::failed);
            Q_EMIT confirmFailed(AccountRequests::failureMessage(error));
        }
        co_return;
    }
    if (!self)
        co_return;
    setState(State::succeeded);
    Q_EMIT confirmSucceeded();
}

} // namespace zelvo
