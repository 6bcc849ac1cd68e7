/*
 * Shared pieces of the account flows: turning a failed request into the message to show, storing a
 * sign-in answer in the preferences, and a coroutine that builds a login request, sends it and
 * stores the answer. signInAndStore reads the client identity before it checks the service
 * pointer. It then maps transport and parse failures to SignInResult outcomes, and only a stored
 * token counts as signed in.
 */
#include "AccountRequests.h"

#include "AccountsLogging.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "catalogue/StringExtensions.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"
#include "network/ClientIdentity.h"
#include "network/TransportError.h"
#include "records/ParseError.h"
#include "settings/Preferences.h"
#include "text/Str.h"

#include <QPointer>

namespace zelvo::AccountRequests {
namespace {

std::optional<QString> textOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key and a non-string value, such as null or a number, both give nothing.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

QString failureMessage(const TransportError& error) {
    QString message;
    // A code is looked for only when there is a response whose body is a JSON object.
    if (error.response() && error.response()->body.isObject()) {
        const QJsonValue code =
            error.response()->body.toObject().value(QStringLiteral("errorCode"));
        // A non-empty string code is looked up as it is; a numeric code is looked up as its
        // decimal text, so 42 is looked up as "42".
        if (code.isString() && !code.toString().isEmpty())
            message = StringExtensions::getErrorMessage(code.toString());
        else if (code.isDouble())
            message = StringExtensions::getErrorMessage(QString::number(code.toInteger()));
    }
    // Falls back to the transport error's own message, and then to the generic error text.
    if (message.isEmpty())
        message = ApiExceptions::fromTransportError(error).message;
    if (message.isEmpty())
        message = qtTrId("common.error");
    return message;
}

bool storeSignIn(const QJsonObject& answer) {
    const QJsonObject payload = answer.value(QStringLiteral("payload")).toObject();
    const std::optional<QString> token = textOf(payload, "token");
    if (!token || token->isEmpty()) {
        qCWarning(logAccounts) << "A sign-in answer carried no token; nothing is stored";
        return false;
    }
    Preferences& preferences = Preferences::instance();
    // The token write is started and not awaited, and a failed write shows the not-saved toast;
    // the names are set right after, whatever that write's outcome.
    startDetached(preferences.setToken(*token),
                  {logAccounts(), QStringLiteral("Storing the sign-in token"),
                   qtTrId("toast.signin_not_saved")});
    // A missing or non-string name is stored as nothing.
    preferences.setFirstName(textOf(payload, "first_name"));
    preferences.setLastName(textOf(payload, "last_name"));
    preferences.setUsername(textOf(payload, "username"));
    return true;
}

QCoro::Task<SignInResult> signInAndStore(QPointer<ApiService> api, QString login,
                                         QString password) {
    LoginRequest request;
    // The login goes through Str::addPlusToPhone, and the password is sent as typed.
    request.username = Str::addPlusToPhone(login);
    request.password = password;
    // The identity is awaited before the pointer check, because the service can be destroyed while
    // the read is pending.
    const ClientIdentity identity = co_await ClientIdentity::read();
    request.deviceKey = identity.deviceKey;
    request.version = identity.version;
    if (!api) {
        qCInfo(logAccounts) << "The sign-in was left before it was sent";
        co_return SignInResult{SignInResult::Outcome::failed, QString()};
    }
    QJsonObject answer;
    try {
        answer = co_await api->signIn(request, nullptr);
    } catch (const TransportError& error) {
        const QString message = failureMessage(error);
        // The message text "deviceLimit" is how a device-limit refusal is recognised; it is
        // reported as its own outcome, with no message.
        if (message == QLatin1String("deviceLimit"))
            co_return SignInResult{SignInResult::Outcome::deviceLimit, QString()};
        co_return SignInResult{SignInResult::Outcome::failed, message};
    } catch (const ParseError& error) {
        qCWarning(logAccounts) << "The sign-in answer could not be read:" << error.what();
        // An answer that cannot be read is logged and shown as the server error text.
        co_return SignInResult{SignInResult::Outcome::failed, qtTrId("toast.serverError")};
    }
    // An answer without a token is a failure even though the request itself succeeded.
    if (!storeSignIn(answer))
        co_return SignInResult{SignInResult::Outcome::failed, qtTrId("toast.serverError")};
    co_return SignInResult{SignInResult::Outcome::signedIn, QString()};
}

} // namespace zelvo::AccountRequests
