#include "DeleteProfileBloc.h"

#include "AccountRequests.h"
#include "AccountSession.h"
#include "AccountsLogging.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"

#include <QPointer>

namespace zelvo {

DeleteProfileBloc::DeleteProfileBloc(QObject* parent) : QObject(parent) {}

void DeleteProfileBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void DeleteProfileBloc::fail(const QString& message) {
    setState(State::failed);
    Q_EMIT deletionFailed(message);
}

void DeleteProfileBloc::deleteEvent(QString code) {
    startDetached(handleDelete(std::move(code)),
                  {logAccounts(), QStringLiteral("Confirming the account's deletion")});
}

QCoro::Task<> DeleteProfileBloc::handleDelete(QString code) {
    QPointer<DeleteProfileBloc> self(this);
    setState(State::loading);
    // The request's own service: a page left while the answer is on its way must not cut the
    // request short, since the server may delete the account all the same.
    ApiService api;
    bool confirmed = false;
    // An answer without an "errorCode", or with a numeric one, still shows a text of ours.
    QString message;
    try {
        confirmed = co_await api.deleteConfirm(code, nullptr);
    } catch (const TransportError& error) {
        qCWarning(logAccounts).noquote() << "Confirming the deletion failed:" << error.detail();
        message = AccountRequests::failureMessage(error);
    } catch (const std::exception& error) {
        qCWarning(logAccounts) << "Confirming the deletion failed:" << error.what();
        message = qtTrId("common.error");
    }
    // The account is gone: its sign-in here goes too, even when the page was left meanwhile, and
    // only once when a code was confirmed twice (a second emptying of the catalogue would land
    // after the first synchronisation's writes).
    if (confirmed && !Preferences::instance().getToken().isEmpty())
        AccountSession::forgetSignIn();
    if (!self)
        co_return;
    if (!confirmed) {
        fail(message.isEmpty() ? qtTrId("common.error") : message);
        co_return;
    }
    setState(State::deleted);
    Q_EMIT deleted();
}

} // namespace zelvo
