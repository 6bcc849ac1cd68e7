/*
 * Drives the password-reset flow through three coroutines, one per kind of request, each started
 * detached by its send method. Each kind has its own running flag, which a Running guard holds set
 * for the coroutine's lifetime, so a send of a kind that is already running is dropped. Every
 * request passes through answerOf, which turns transport and parse failures into the message to
 * show. Each handler then maps the reply to one state and one signal. Once the new password is
 * accepted, the reset handler also signs in with it through AccountRequests::signInAndStore.
 */
#include "ForgetPasswordBloc.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "records/ParseError.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo {
namespace {

// Marks a kind of request as running for as long as its handling lasts.
class Running {
public:
    // The flag lives in the owner. The QPointer lets the destructor skip the write when the owner
    // was destroyed before the handling ended, since the flag is gone with it.
    Running(QObject* owner, bool* flag) : owner_(owner), flag_(flag) { *flag_ = true; }
    ~Running() {
        if (owner_)
            *flag_ = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    QPointer<QObject> owner_;
    bool* flag_;
};

// Holds one of two results: an answer when the request came back readable, or no answer and the
// text to show.
struct Reply {
    std::optional<LoginResponse> answer;
    QString message;
};

// Runs one request of the flow, turning its failures into the message to show.
QCoro::Task<Reply> answerOf(QCoro::Task<LoginResponse> request) {
    // Only TransportError and ParseError are caught here; any other exception goes on to the
    // awaiting handler.
    try {
        LoginResponse answer = co_await std::move(request);
        co_return Reply{std::move(answer), QString()};
    } catch (const TransportError& error) {
        co_return Reply{std::nullopt, AccountRequests::failureMessage(error)};
    } catch (const ParseError& error) {
        qCWarning(logAccounts) << "A password-reset answer could not be read:" << error.what();
        co_return Reply{std::nullopt, qtTrId("toast.serverError")};
    }
}

} // namespace

ForgetPasswordBloc::ForgetPasswordBloc(QObject* parent)
    : QObject(parent), api_(new ApiService(this)) {}

void ForgetPasswordBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void ForgetPasswordBloc::sendForget(QString login) {
    if (forgetRunning_)
        return;
    startDetached(handleForget(std::move(login)),
                  {logAccounts(), QStringLiteral("Asking for a reset code")});
}

void ForgetPasswordBloc::sendForgetConfirm(QString login, qint64 code) {
    if (confirmRunning_)
        return;
    startDetached(handleConfirm(std::move(login), code),
                  {logAccounts(), QStringLiteral("Checking a reset code")});
}

// The third parameter, the old password, is not used.
void ForgetPasswordBloc::sendResetPassword(QString login, QString password, QString) {
    if (resetRunning_)
        return;
    startDetached(handleReset(std::move(login), std::move(password)),
                  {logAccounts(), QStringLiteral("Setting a new password")});
}

// Announces initial so listeners learn of the flip; this also replaces any result state shown
// before.
void ForgetPasswordBloc::changePasswordVisibility() {
    passwordVisible_ = !passwordVisible_;
    setState(State::initial);
}

QCoro::Task<> ForgetPasswordBloc::handleForget(QString login) {
    QPointer<ForgetPasswordBloc> self(this);
    // Set up right after self, so the flag clears only when the coroutine ends, whichever
    // co_return it takes.
    Running running(this, &forgetRunning_);
    setState(State::loading);
    // The server gets the login after Str::addPlusToPhone, not as typed.
    auto request = api_->forgetPassword(Str::addPlusToPhone(login), nullptr);
    const Reply reply = co_await answerOf(std::move(request));
    // The bloc may have been destroyed during the wait; then no state or signal is touched.
    if (!self)
        co_return;
    if (!reply.answer) {
        setState(State::failed);
        Q_EMIT forgetFailed(reply.message);
    } else if (reply.answer->success == true) {
        setState(State::succeeded);
        Q_EMIT forgetSucceeded();
    } else {
        qCInfo(logAccounts) << "A reset code request was answered without success";
        setState(State::failed);
        Q_EMIT forgetFailed(qtTrId("toast.serverError"));
    }
}

QCoro::Task<> ForgetPasswordBloc::handleConfirm(QString login, qint64 code) {
    QPointer<ForgetPasswordBloc> self(this);
    Running running(this, &confirmRunning_);
    setState(State::confirmLoading);
    auto request = api_->forgetPasswordConf(Str::addPlusToPhone(login), code, nullptr);
    const Reply reply = co_await answerOf(std::move(request));
    if (!self)
        co_return;
    if (!reply.answer) {
        setState(State::confirmFailed);
        Q_EMIT confirmFailed(reply.message);
    } else if (reply.answer->success == true) {
        setState(State::confirmSucceeded);
        Q_EMIT confirmSucceeded();
    } else {
        qCInfo(logAccounts) << "A reset code was answered without success";
        setState(State::confirmFailed);
        // A readable answer without success is reported as a wrong code rather than a server
        // error.
        Q_EMIT confirmFailed(qtTrId("toast.wrong_confirmation_code"));
    }
}

QCoro::Task<> ForgetPasswordBloc::handleReset(QString login, QString password) {
    QPointer<ForgetPasswordBloc> self(this);
    Running running(this, &resetRunning_);
    setState(State::resetLoading);
    auto request = api_->resetPassword(Str::addPlusToPhone(login), password, nullptr);
    const Reply reply = co_await answerOf(std::move(request));
    if (!self)
        co_return;
    // A readable answer without success gets the server-error text, while a failed or unreadable
    // request gets the message from answerOf.
    if (!reply.answer || reply.answer->success != true) {
        setState(State::resetFailed);
        Q_EMIT resetFailed(reply.answer ? qtTrId("toast.serverError") : reply.message);
        co_return;
    }
    // Signs in with the login as it was given. The guard is still alive here, so resetRunning_
    // stays set through the sign-in too, and self is checked again after this second wait.
    const auto result = co_await AccountRequests::signInAndStore(api_, login, password);
    if (!self)
        co_return;
    if (result.outcome != AccountRequests::SignInResult::Outcome::signedIn) {
        setState(State::resetLoginFailed);
        // An empty message from the sign-in falls back to the login.info text.
        Q_EMIT resetLoginFailed(result.message.isEmpty() ? qtTrId("login.info") : result.message);
        co_return;
    }
    setState(State::resetLoginSucceeded);
    Q_EMIT resetLoginSucceeded();
}

} // namespace zelvo
