/*
 * Defines each error the account endpoints can return as an HTTP status, a numeric code, a name
 * and a message. toReply turns an error into an HTTP reply. Errors with a non-zero code go out
 * through HttpReply::error, and those with code 0 through HttpReply::namedError. Every factory
 * returns a fresh value; only badRequest and emptyField take part of their message from the
 * caller.
 */
#include "AccountErrors.h"

namespace zelvo::devserver {

// userNotFound, with code 7001, takes the first branch. tempUserNotFound, with code 0, takes the
// second.
HttpReply AccountError::toReply() const {
    return code != 0 ? HttpReply::error(status, code, name, message)
                     : HttpReply::namedError(status, name, message);
}

AccountError AccountError::userNotFound() {
    return {404, 7001, QStringLiteral("userNotFound"), QStringLiteral("User not found")};
}
AccountError AccountError::invalidConfirmCode() {
    return {422, 7003, QStringLiteral("invalidConfirmCode"), QStringLiteral("Invalid code")};
}
AccountError AccountError::incorrectUsernameOrPassword() {
    return {422, 7005, QStringLiteral("incorrectUsernameOrPassword"),
            QStringLiteral("Incorrect username or password")};
}
AccountError AccountError::userAlreadyExists() {
    return {409, 7007, QStringLiteral("userAlreadyExists"), QStringLiteral("User already exists")};
}
AccountError AccountError::deviceLimit() {
    return {403, 7008, QStringLiteral("deviceLimit"), QStringLiteral("Device limit reached")};
}
// The caller's message is used unchanged, for example the one about the body not being an object.
AccountError AccountError::badRequest(const QString& message) {
    return {400, 7009, QStringLiteral("badRequest"), message};
}
AccountError AccountError::tooManyRequest() {
    return {429, 7011, QStringLiteral("tooManyRequest"), QStringLiteral("Too many requests")};
}
AccountError AccountError::incorrectPassword() {
    return {422, 7013, QStringLiteral("incorrectPassword"), QStringLiteral("Incorrect password")};
}
AccountError AccountError::mediaNotFound() {
    return {404, 7014, QStringLiteral("mediaNotFound"), QStringLiteral("Media not found")};
}
AccountError AccountError::deviceNotFound() {
    return {404, 7016, QStringLiteral("deviceNotFound"), QStringLiteral("Device not found")};
}
AccountError AccountError::tempUserNotFound() {
    // The code-0 group, from here through userMediaExists and tokenFailed, goes through
    // namedError.
    return {404, 0, QStringLiteral("tempUserNotFound"), QStringLiteral("No registration waits")};
}
AccountError AccountError::emptyField(const QString& field) {
    // Passing "username" gives "Empty field: username".
    return {400, 0, QStringLiteral("emptyField"), QStringLiteral("Empty field: %1").arg(field)};
}
AccountError AccountError::invalidUsername() {
    return {400, 0, QStringLiteral("invalidUsername"), QStringLiteral("Invalid username")};
}
AccountError AccountError::userMediaExists() {
    return {409, 0, QStringLiteral("userMediaExists"), QStringLiteral("Title already owned")};
}
// Shares the name badRequest and the code 7009 with badRequest, but uses status 415.
AccountError AccountError::unsupportedContentType() {
    return {415, 7009, QStringLiteral("badRequest"),
            QStringLiteral("The body must be JSON (application/json)")};
}
// The name "unauthorized" with status 401 and code 0, so the reply goes through namedError.
AccountError AccountError::tokenFailed() {
    return {401, 0, QStringLiteral("unauthorized"), QStringLiteral("Token failed")};
}

} // namespace zelvo::devserver
