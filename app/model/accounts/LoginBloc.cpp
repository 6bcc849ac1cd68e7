/*
 * Handles sign-in and registration, each event run as its own detached coroutine with nothing to
 * stop runs from overlapping. handleLogin hands the work to AccountRequests::signInAndStore and
 * maps its three outcomes to a state and a signal. handleRegister first reads the client identity,
 * then builds a RegisterRequest and reports either success or the failure message it collected.
 * After every await, both check through a QPointer that the bloc still exists.
 */
#include "LoginBloc.h"

#include "AccountRequests.h"
#include "AccountsLogging.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "network/ClientIdentity.h"
#include "records/ParseError.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo {

LoginBloc::LoginBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

void LoginBloc::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

void LoginBloc::login(QString login, QString password) {
    startDetached(handleLogin(std::move(login), std::move(password)),
                  {logAccounts(), QStringLiteral("Signing in"), qtTrId("toast.serverError")});
}

void LoginBloc::registerUser(QString login, QString password, QString city, QString firstName,
                             QString lastName) {
    startDetached(handleRegister(std::move(login), std::move(password), std::move(city),
                                 std::move(firstName), std::move(lastName)),
                  {logAccounts(), QStringLiteral("Registering"), qtTrId("toast.serverError")});
}

// Announces configChanged rather than any result state.
void LoginBloc::textObscure() {
    obscure_ = !obscure_;
    setState(State::configChanged);
}

QCoro::Task<> LoginBloc::handleLogin(QString login, QString password) {
    QPointer<LoginBloc> self(this);
    setState(State::loading);
    const auto result = co_await AccountRequests::signInAndStore(api_, login, password);
    if (!self)
        co_return;
    using Outcome = AccountRequests::SignInResult::Outcome;
    switch (result.outcome) {
    case Outcome::signedIn:
        setState(State::succeeded);
        Q_EMIT loginSucceeded();
        break;
    case Outcome::deviceLimit:
        setState(State::deviceLimit);
        Q_EMIT deviceLimitReached();
        break;
    case Outcome::failed:
        setState(State::failed);
        Q_EMIT loginFailed(result.message);
        break;
    }
}

QCoro::Task<> LoginBloc::handleRegister(QString login, QString password, QString city,
                                        QString firstName, QString lastName) {
    QPointer<LoginBloc> self(this);
    // The identity is read before the loading state, so registerLoading is announced only once the
    // device key is known and the bloc still exists.
    const ClientIdentity identity = co_await ClientIdentity::read();
    if (!self)
        co_return;
    setState(State::registerLoading);
    RegisterRequest request;
    request.username = Str::addPlusToPhone(login);
    request.password = password;
    // confirmPassword is given the same password.
    request.confirmPassword = password;
    request.firstName = firstName;
    request.lastName = lastName;
    request.city = city;
    request.deviceKey = identity.deviceKey;
    QString message;
    // A transport failure reported through this callback leaves its text in message. The lambda
    // refers to a local of the coroutine frame, which stays alive for the whole call.
    auto onError = [&message](const TransportError& error) {
        message = AccountRequests::failureMessage(error);
    };
    std::optional<RegisterResponse> answer;
    try {
        answer = co_await api_->registerUser(request, onError);
    } catch (const ParseError& error) {
        qCWarning(logAccounts) << "The registration answer could not be read:" << error.what();
        message = qtTrId("toast.serverError");
    }
    if (!self)
        co_return;
    // An empty answer counts as failure and carries whatever message was collected, which may be
    // empty.
    if (!answer) {
        setState(State::registerFailed);
        Q_EMIT registerFailed(message);
        co_return;
    }
    setState(State::registerSucceeded);
    Q_EMIT registerSucceeded();
}

} // namespace zelvo
