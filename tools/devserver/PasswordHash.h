#pragma once

#include <QByteArray>
#include <QString>

namespace zelvo::devserver {

// Stored passwords: PBKDF2 with SHA-256 over a random per-user salt. Tokens and salts come
// from the system's random source.
struct PasswordHash {
    QByteArray salt;
    QByteArray hash;

    static PasswordHash make(const QString& password);
    bool matches(const QString& password) const;
    static QString randomToken();
};

} // namespace zelvo::devserver
