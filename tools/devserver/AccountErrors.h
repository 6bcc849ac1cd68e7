#pragma once

#include "HttpReply.h"

#include <QString>

namespace zelvo::devserver {

// One refusal of an account request: its HTTP status and the code the application maps to a
// message. Codes without a number are sent by name.
struct AccountError {
    int status = 400;
    int code = 0; // 0: send `name` as the code
    QString name;
    QString message;

    HttpReply toReply() const;

    static AccountError userNotFound();
    static AccountError invalidConfirmCode();
    static AccountError incorrectUsernameOrPassword();
    static AccountError userAlreadyExists();
    static AccountError deviceLimit();
    static AccountError badRequest(const QString& message);
    static AccountError tooManyRequest();
    static AccountError incorrectPassword();
    static AccountError mediaNotFound();
    static AccountError deviceNotFound();
    static AccountError tempUserNotFound();
    static AccountError emptyField(const QString& field);
    static AccountError invalidUsername();
    static AccountError userMediaExists();
    static AccountError tokenFailed();
    static AccountError unsupportedContentType();
};

} // namespace zelvo::devserver
