#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The answer of registration. Every field is optional; fromJson throws ParseError on a value of the
// wrong JSON type.
struct RegisterResponse {
    std::optional<bool> success;
    std::optional<QString> message;

    static RegisterResponse fromJson(const QJsonObject& json);
    bool operator==(const RegisterResponse&) const = default;
};

} // namespace zelvo
