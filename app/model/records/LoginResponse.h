#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The answer of the registration confirmation and of the password reset steps. Every field is
// optional; fromJson throws ParseError on a value of the wrong JSON type.
struct LoginResponse {
    std::optional<bool> success;
    std::optional<QString> token;
    std::optional<qint64> code;
    std::optional<QString> message;
    std::optional<QString> username;
    std::optional<QString> firstName;
    std::optional<QString> lastName;

    static LoginResponse fromJson(const QJsonObject& json);
    bool operator==(const LoginResponse&) const = default;
};

} // namespace zelvo
