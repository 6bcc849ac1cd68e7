/*
 * Adds the account routes to the router, all working on the server's shared ServerState. Each POST
 * route first goes through withBody or withUser. These refuse non-JSON bodies with 415 and
 * unreadable bodies with 400, and withUser also refuses unknown bearer tokens with 401. Steps that
 * need a password hash or a hash check run on state.passwordWorkers through AsyncReply::offLoop.
 * Their last step then re-enters state.accounts with the result. Each step answers from an
 * AccountError when the account layer returns one, and otherwise with a success body.
 */
#include "AccountEndpoints.h"

#include <QJsonObject>
#include <cmath>

namespace zelvo::devserver {
namespace {

using Body = QJsonObject;
using Action = std::function<AsyncReply(const Body&)>;
using UserAction = std::function<AsyncReply(UserRecord&, const Body&)>;

// The shared body for every step that ends by sending a code.
const QJsonObject codeSent{{QStringLiteral("message"), QStringLiteral("Code sent")}};

// insert sets the "success" key, so an extra "success" already in the object is replaced by true.
HttpReply success(QJsonObject extra = {}) {
    extra.insert(QStringLiteral("success"), true);
    return HttpReply::json(extra);
}

HttpReply outcome(const std::optional<AccountError>& error, QJsonObject extra = {}) {
    return error ? error->toReply() : success(std::move(extra));
}

QString text(const Body& body, const char* key) {
    return body.value(QLatin1String(key)).toString();
}

// A JSON integer code; the application sends these codes as numbers, never as text.
std::optional<qint64> integerCode(const Body& body) {
    const QJsonValue value = body.value(QLatin1String("code"));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < 0 || number > 99999)
        return std::nullopt;
    return qint64(number);
}

HttpReply malformedBody() {
    return AccountError::badRequest(QStringLiteral("The body must be a JSON object")).toReply();
}

// A web page can post forms and plain text to any address without the browser asking the
// server first, but not JSON: bodies count only with their JSON content type.
bool isJsonPost(const HttpRequest& request) {
    // The media type must equal "application/json" exactly.
    return request.mediaType() == "application/json";
}

// The content type is checked before parsing, so a form post gets 415 and never the 400 of a body
// that is not a JSON object.
AsyncReply withBody(const HttpRequest& request, const Action& action) {
    if (!isJsonPost(request))
        return AccountError::unsupportedContentType().toReply();
    const auto body = request.jsonBody();
    return body ? action(*body) : malformedBody();
}

// A DELETE with an empty or whitespace-only body needs no JSON type and acts on an empty object.
// Every other request needs JSON. The token is checked before the body is parsed, so an unknown
// token gets 401 even when its body is also unreadable.
AsyncReply withUser(ServerState& state, const HttpRequest& request, const UserAction& action) {
    const bool bodiless = request.method == "DELETE" && request.body.trimmed().isEmpty();
    if (!bodiless && !isJsonPost(request))
        return AccountError::unsupportedContentType().toReply();
    UserRecord* user = state.userOf(request);
    if (!user)
        return AccountError::tokenFailed().toReply();
    const auto body = bodiless ? std::optional<Body>(Body()) : request.jsonBody();
    return body ? action(*user, *body) : malformedBody();
}

// The fields that a successful sign-in and a confirmed registration both return.
QJsonObject signedIn(const UserRecord& user, const QString& token) {
    return {{QStringLiteral("token"), token},
            {QStringLiteral("first_name"), user.firstName},
            {QStringLiteral("last_name"), user.lastName},
            {QStringLiteral("username"), user.username}};
}

// Password hashing takes some milliseconds a time: it runs on a worker, so many sign-ins at
// once do not hold up every other request.
AsyncReply afterPasswordCheck(ServerState& state, const PasswordHash& stored,
                              const QString& password, std::function<HttpReply(bool)> lastStep) {
    return AsyncReply::offLoop<bool>(
        state.passwordWorkers, [stored, password] { return stored.matches(password); },
        std::move(lastStep));
}

AsyncReply afterHashing(ServerState& state, const QString& password,
                        std::function<HttpReply(PasswordHash)> lastStep) {
    // The iteration count is read now and copied into the task, so the hash is made with the
    // setting in force when the request arrived.
    return AsyncReply::offLoop<PasswordHash>(
        state.passwordWorkers,
        [password, iterations = state.config.passwordIterations] {
            return PasswordHash::make(password, iterations);
        },
        std::move(lastStep));
}

AsyncReply signIn(ServerState& state, const Body& body) {
    const QString username = text(body, "username");
    const QString password = text(body, "password");
    const QString deviceKey = text(body, "deviceKey");
    // Refusals that need no hashing are answered before any worker is used.
    if (const auto error = state.accounts.refuseSignIn(username, password, deviceKey))
        return error->toReply();
    const PasswordHash stored = state.accounts.userByName(username)->password;
    return afterPasswordCheck(
        state, stored, password, [&state, username, stored, deviceKey](bool matches) {
            QString token;
            if (const auto error =
                    state.accounts.completeSignIn(username, stored, matches, deviceKey, &token))
                return error->toReply();
            // On success, completeSignIn has filled the token, and the user is found again through
            // that token.
            const UserRecord* user = state.accounts.userByToken(token);
            return success({{QStringLiteral("payload"), signedIn(*user, token)}});
        });
}

AsyncReply startRegistration(ServerState& state, const Body& body) {
    if (const auto error = state.accounts.refuseRegistration(body))
        return error->toReply();
    const QString username = text(body, "username");
    // If a registration for this username is still waiting, the password is checked against its
    // stored hash instead of being hashed again.
    if (const auto waiting = state.accounts.waitingRegistration(username)) {
        return afterPasswordCheck(
            state, *waiting, text(body, "password"),
            [&state, username, waiting = *waiting](bool matches) {
                return outcome(state.accounts.repeatRegistration(username, waiting, matches),
                               codeSent);
            });
    }
    // body is captured by copy, because the request is gone by the time hashing ends.
    return afterHashing(state, text(body, "password"), [&state, body](PasswordHash password) {
        return outcome(state.accounts.startRegistration(body, std::move(password)), codeSent);
    });
}

AsyncReply resetPassword(ServerState& state, const Body& body) {
    const QString username = text(body, "username");
    const QString password = text(body, "password");
    if (const auto error = state.accounts.refusePasswordReset(username, password))
        return error->toReply();
    // Only a request that passed refusePasswordReset is hashed. The account layer then decides
    // with the new hash.
    return afterHashing(state, password, [&state, username](PasswordHash hashed) {
        return outcome(state.accounts.resetPassword(username, std::move(hashed)));
    });
}

AsyncReply startLoginChange(ServerState& state, const HttpRequest& request, const UserRecord& user,
                            const Body& body) {
    const PasswordHash stored = user.password;
    return afterPasswordCheck(
        state, stored, text(body, "password"), [&state, request, stored, body](bool matches) {
            UserRecord* user = state.userOf(request); // it may have gone meanwhile
            if (!user)
                return AccountError::tokenFailed().toReply();
            // A match counts only if the stored hash is still the one that was checked. If the
            // password changed meanwhile, a correct old password yields false.
            const bool sameAsChecked = matches && user->password.hash == stored.hash;
            return outcome(state.accounts.startLoginChange(*user, body, sameAsChecked), codeSent);
        });
}

HttpReply confirmRegistration(ServerState& state, const Body& body) {
    QString token;
    // A missing or non-integer code is passed as nullopt, and the account layer decides the error.
    if (const auto error = state.accounts.confirmRegistration(
            text(body, "username"), integerCode(body), text(body, "deviceKey"), &token))
        return error->toReply();
    QJsonObject answer = signedIn(*state.accounts.userByToken(token), token);
    answer.insert(QStringLiteral("message"), QStringLiteral("Registration confirmed"));
    return success(answer);
}

HttpReply confirmReset(ServerState& state, const Body& body) {
    return outcome(state.accounts.confirmPasswordReset(text(body, "username"), integerCode(body)));
}

} // namespace

// Every route gets its own copy of the wrapper, and path captures are not used. Routes keep state
// by reference, so state must outlive the router's use of them.
void AccountEndpoints::install(Router& router, ServerState& state) {
    // router is captured by reference, which is enough because post is used only during install.
    const auto post = [&router](const QString& path,
                                std::function<AsyncReply(const HttpRequest&)> run) {
        router.add("POST", path,
                   [run](const HttpRequest& request, const QStringList&) { return run(request); });
    };
    post(QStringLiteral("/v2/auth"), [&state](const HttpRequest& request) {
        return withBody(request, [&state](const Body& body) { return signIn(state, body); });
    });
    post(QStringLiteral("/v2/register"), [&state](const HttpRequest& request) {
        return withBody(request,
                        [&state](const Body& body) { return startRegistration(state, body); });
    });
    post(QStringLiteral("/v2/register/confirm"), [&state](const HttpRequest& request) {
        return withBody(request,
                        [&state](const Body& body) { return confirmRegistration(state, body); });
    });
    post(QStringLiteral("/v2/user/forgot-password"), [&state](const HttpRequest& request) {
        return withBody(request, [&state](const Body& body) {
            return outcome(state.accounts.startPasswordReset(text(body, "username")), codeSent);
        });
    });
    post(QStringLiteral("/v2/user/confirm"), [&state](const HttpRequest& request) {
        return withBody(request, [&state](const Body& body) { return confirmReset(state, body); });
    });
    post(QStringLiteral("/v2/user/reset-password"), [&state](const HttpRequest& request) {
        return withBody(request, [&state](const Body& body) { return resetPassword(state, body); });
    });
    post(QStringLiteral("/v2/user/change-username"), [&state](const HttpRequest& request) {
        // request is copied in, so that startLoginChange can look the user up again after the hash
        // check.
        return withUser(state, request, [&state, request](UserRecord& user, const Body& body) {
            return startLoginChange(state, request, user, body);
        });
    });
    post(QStringLiteral("/v2/user/confirm-change-username"), [&state](const HttpRequest& request) {
        return withUser(state, request, [&state, request](UserRecord& user, const Body& body) {
            // The bearer token is passed on, or an empty string when there is none.
            const QString token = request.bearerToken().value_or(QString());
            return outcome(state.accounts.confirmLoginChange(user, body, token));
        });
    });
    post(QStringLiteral("/v2/user/confirm-delete"), [&state](const HttpRequest& request) {
        return withUser(state, request, [&state](UserRecord& user, const Body& body) {
            // The raw JSON code value is passed here, not integerCode.
            return outcome(state.accounts.confirmDeletion(user, body.value(QLatin1String("code"))));
        });
    });
    // This route relies on withUser's bodiless DELETE path, so a plain DELETE without a content
    // type is accepted.
    router.add("DELETE", QStringLiteral("/v2/user/delete"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return withUser(state, request, [&state](UserRecord& user, const Body&) {
                       return outcome(state.accounts.startDeletion(user), codeSent);
                   });
               });
    router.add("GET", QStringLiteral("/auth/logout"),
               [&state](const HttpRequest& request, const QStringList&) {
                   // Signing out always succeeds, so a token the server no longer knows (it
                   // keeps accounts in memory) never traps the application in a sign-in.
                   if (const auto token = request.bearerToken())
                       state.accounts.revokeToken(*token);
                   // A missing or unknown token still gets success.
                   return success();
               });
}

} // namespace zelvo::devserver
