#pragma once

#include <QByteArray>
#include <QString>

namespace zelvo::devserver {

// Stored passwords: PBKDF2 with SHA-256 over a random per-user salt. Each hash keeps its own
// iteration count, so hashes made with another count still match. Tokens and salts come from
// the system's random source.
struct PasswordHash {
    static constexpr int defaultIterations = 20000;

    QByteArray salt;
    QByteArray hash;
    int iterations = defaultIterations;

    static PasswordHash make(const QString& password, int iterations);
    bool matches(const QString& password) const;
    static QString randomToken();
    // The count new hashes are made with: ZELVO_PASSWORD_ITERATIONS when it holds a positive
    // number (tests set it low: the flows are checked the same, only the work is less), else
    // the default.
    static int configuredIterations();
};

} // namespace zelvo::devserver
