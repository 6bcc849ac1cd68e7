/*
 * Drives two code dialogs: confirming a registration and then signing the new user in, and
 * confirming an account deletion. Each public call starts a coroutine detached, and the coroutine
 * reports through the state and the matching success or failure signal. A QPointer guard is
 * checked after the awaits, so a bloc destroyed while a request is pending gets no state change or
 * signal.
 */
#include "RegConfirmBloc.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "network/DeviceKey.h"
#include "records/ParseError.h"
#include "settings/Preferences.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo {

RegConfirmBloc::RegConfirmBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

// The state is stored before the signal, so a receiver that reads state() sees the new value.
void RegConfirmBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

// The state becomes failed before the message signal, so a receiver of regConfirmFailed already
// sees state() as failed.
void RegConfirmBloc::fail(const QString& message) {
    setState(State::failed);
    Q_EMIT regConfirmFailed(message);
}

void RegConfirmBloc::sendRegConfirm(QString login, QString password, qint64 code) {
    startDetached(
        handleRegConfirm(std::move(login), std::move(password), code),
        {logAccounts(), QStringLiteral("Confirming a registration"), qtTrId("toast.serverError")});
}

void RegConfirmBloc::deleteConfirm(qint64 code) {
    startDetached(handleDeleteConfirm(code), {logAccounts(), QStringLiteral("Deleting the account"),
                                              qtTrId("toast.serverError")});
}

QCoro::Task<> RegConfirmBloc::handleRegConfirm(QString login, QString password, qint64 code) {
    // The coroutine can resume after the bloc is gone, so each use of this after an await is
    // behind this guard.
    QPointer<RegConfirmBloc> self(this);
    setState(State::loading);
    const QString deviceKey = co_await DeviceKey::get();
    if (!self)
        co_return;
    LoginResponse answer;
    try {
        // Only the confirmation request gets the phone with a plus added; the sign-in below uses
        // the login as given.
        answer = co_await api_->registerConf(Str::addPlusToPhone(login), code, deviceKey, nullptr);
    } catch (const TransportError& error) {
        if (self)
            fail(AccountRequests::failureMessage(error));
        co_return;
    } catch (const ParseError& error) {
        qCWarning(logAccounts) << "The confirmation answer could not be read:" << error.what();
        if (self)
            fail(qtTrId("toast.serverError"));
        co_return;
    }
    if (!self)
        co_return;
    // Any answer without a true success, including a missing one, is shown as a wrong code.
    if (answer.success != true) {
        qCInfo(logAccounts) << "The registration code was answered without success";
        fail(qtTrId("toast.wrong_confirmation_code"));
        co_return;
    }
    // The code is accepted here, so a failed sign-in still ends the dialog as failed even though
    // the account now exists.
    const auto result = co_await AccountRequests::signInAndStore(api_, login, password);
    if (!self)
        co_return;
    if (result.outcome != AccountRequests::SignInResult::Outcome::signedIn) {
        // An empty message from the sign-in falls back to the login.info text.
        fail(result.message.isEmpty() ? qtTrId("login.info") : result.message);
        co_return;
    }
    setState(State::succeeded);
    Q_EMIT regConfirmSucceeded();
}

QCoro::Task<> RegConfirmBloc::handleDeleteConfirm(qint64 code) {
    QPointer<RegConfirmBloc> self(this);
    // Stays false when the request throws a TransportError, so that error takes the failure branch
    // with its message; a plain false answer fails with an empty message.
    bool deleted = false;
    QString message;
    try {
        deleted = co_await api_->deleteConfirm(QString::number(code), nullptr);
    } catch (const TransportError& error) {
        message = AccountRequests::failureMessage(error);
    }
    if (!deleted) {
        if (self) {
            setState(State::deleteFailed);
            Q_EMIT deleteConfirmFailed(message);
        }
        co_return;
    }
    // The account is gone: its sign-in goes too, even when the dialog was closed meanwhile.
    co_await Preferences::instance().clearUser();
    if (!self)
        co_return;
    setState(State::deleteSucceeded);
    Q_EMIT deleteConfirmSucceeded();
}

} // namespace zelvo
