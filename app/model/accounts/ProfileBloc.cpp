/*
 * Runs the sign-out and the request for the deletion code as detached coroutines, each reporting
 * through a state and a signal. For sign-out, AccountSession::endOnServer returns a message on
 * refusal, and the sign-in is forgotten here only when no message comes back. The deletion request
 * catches every std::exception, logs it and reports deletionFailed without a message.
 */
#include "ProfileBloc.h"

#include "AccountSession.h"
#include "AccountsLogging.h"
#include "base/StartDetached.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"

#include <QPointer>

namespace zelvo {

ProfileBloc::ProfileBloc(QObject* parent) : QObject(parent) {}

void ProfileBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void ProfileBloc::logOut() {
    startDetached(handleLogOut(), {logAccounts(), QStringLiteral("Signing out")});
}

void ProfileBloc::deleteProfile() {
    startDetached(handleDeleteProfile(),
                  {logAccounts(), QStringLiteral("Asking for the deletion code")});
}

void ProfileBloc::stateChange() {
    setState(State::initial);
}

QCoro::Task<> ProfileBloc::handleLogOut() {
    QPointer<ProfileBloc> self(this);
    setState(State::loading);
    auto ending = AccountSession::endOnServer();
    // A refusal leaves the local sign-in untouched, and the failure is reported only if the bloc
    // still exists.
    const std::optional<QString> refused = co_await std::move(ending);
    if (refused) {
        if (self) {
            setState(State::signOutFailed);
            Q_EMIT signOutFailed(*refused);
        }
        co_return;
    }
    // The server has ended the sign-in: it goes here too, even when the page was left meanwhile.
    AccountSession::forgetSignIn();
    if (!self)
        co_return;
    setState(State::signedOut);
    Q_EMIT signedOut();
}

QCoro::Task<> ProfileBloc::handleDeleteProfile() {
    QPointer<ProfileBloc> self(this);
    // A service owned by the coroutine frame, so destroying the bloc does not take it away
    // mid-request.
    ApiService api;
    bool sent = false;
    try {
        sent = co_await api.deleteProfile();
    } catch (const TransportError& error) {
        qCWarning(logAccounts).noquote()
            << "Asking for the deletion code failed:" << error.detail();
    } catch (const std::exception& error) {
        qCWarning(logAccounts) << "Asking for the deletion code failed:" << error.what();
    }
    if (!self)
        co_return;
    if (!sent) {
        setState(State::deletionFailed);
        Q_EMIT deletionFailed();
        co_return;
    }
    setState(State::deletionCodeSent);
    Q_EMIT deletionCodeSent();
}

} // namespace zelvo
