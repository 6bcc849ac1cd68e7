/*
 * Drives the first login-change dialog. changeLogin starts a detached coroutine that sets loading,
 * sends the old and new usernames and the password, and ends in succeeded or failed with the
 * matching signal. A QPointer guards against the bloc being destroyed while the request is
 * awaited. obscureText toggles password visibility and resets the state to initial, except while
 * loading.
 */
#include "ChangeLoginBloc.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "Validators.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo {

// The service is a child of the bloc, so it is destroyed with it.
ChangeLoginBloc::ChangeLoginBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

void ChangeLoginBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void ChangeLoginBloc::changeLogin(QString newLogin, QString password) {
    // Errors that escape the coroutine are logged and shown as the server error text.
    startDetached(
        handleChangeLogin(std::move(newLogin), std::move(password)),
        {logAccounts(), QStringLiteral("Changing the login"), qtTrId("toast.serverError")});
}

void ChangeLoginBloc::obscureText() {
    if (state_ == State::loading)
        return;
    obscure_ = !obscure_;
    // Toggling also resets a succeeded or failed state to initial.
    setState(State::initial);
}

QCoro::Task<> ChangeLoginBloc::handleChangeLogin(QString newLogin, QString password) {
    // Taken before the first await, so the code after it can tell whether the bloc still exists.
    QPointer<ChangeLoginBloc> self(this);
    setState(State::loading);
    // Both usernames get their "+" when they are phone numbers; username_type is derived from the
    // new login only.
    const ApiService::TextFields fields{
        {QStringLiteral("old_username"),
         Str::addPlusToPhone(Preferences::instance().getUsername())},
        {QStringLiteral("new_username"), Str::addPlusToPhone(newLogin)},
        {QStringLiteral("username_type"), usernameType(newLogin)},
        {QStringLiteral("password"), password},
        {QStringLiteral("type"), QStringLiteral("zelvoebook")},
    };
    try {
        co_await api_->changeLogin(fields, nullptr);
    } catch (const TransportError& error) {
        // The failure state and signal are produced only when the bloc survived the request.
        if (self) {
            setState(State::failed);
            Q_EMIT changeLoginFailed(AccountRequests::failureMessage(error));
        }
        co_return;
    }
    // The same check guards the success state and signal.
    if (!self)
        co_return;
    setState(State::succeeded);
    Q_EMIT changeLoginSucceeded();
}

} // namespace zelvo
