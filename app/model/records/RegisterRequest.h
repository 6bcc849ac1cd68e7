#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvo {

// The registration body.
struct RegisterRequest {
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> confirmPassword;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> deviceKey;
    std::optional<QString> type;
    std::optional<QString> os;
    std::optional<QString> city;

    // Every key in a fixed order, unset ones as null; "type" and "os" are always "zelvoebook"
    // and "macos", whatever the fields hold.
    QByteArray toJson() const;
    bool operator==(const RegisterRequest&) const = default;
};

} // namespace zelvo
