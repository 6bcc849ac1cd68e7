#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

namespace zelvo {

class ApiService;
class TransportError;

// What the account flows share: the text a failed request shows and the password sign-in that
// stores what the server answers.
namespace AccountRequests {

// The message of a failed account request: the error text of the answer's "errorCode" (a
// name or a number), or the transport error's text when the answer names no code or maps to
// no text.
QString failureMessage(const TransportError& error);

// Stores the sign-in of an answer's "payload" ("token", "first_name", "last_name", "username",
// in that order, the token's write started without waiting). Gives false and stores nothing
// when the payload carries no token.
bool storeSignIn(const QJsonObject& answer);

struct SignInResult {
    enum class Outcome { signedIn, failed, deviceLimit };
    Outcome outcome = Outcome::failed;
    QString message;
};
// Signs in with the login (a phone number gets its "+") and the password as typed, stores the
// answer and says how it went. Fails without a request when the service is gone by the time the
// request is ready.
QCoro::Task<SignInResult> signInAndStore(QPointer<ApiService> api, QString login, QString password);

} // namespace AccountRequests

} // namespace zelvo
