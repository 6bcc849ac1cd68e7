#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvo {

// The sign-in body.
struct LoginRequest {
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> deviceKey;
    std::optional<QString> type;
    std::optional<QString> version;
    std::optional<QString> os;

    // Exactly six keys in a fixed order, unset ones as null. The server only accepts this client
    // as "zelvoebook" on "macos", so those two values are written whatever `type` and `os` hold.
    QByteArray toJson() const;
    bool operator==(const LoginRequest&) const = default;
};

} // namespace zelvo
