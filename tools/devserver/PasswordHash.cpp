/*
 * Makes and checks PBKDF2-SHA256 password hashes with a 32-byte key, and makes random tokens,
 * drawing salts and tokens from the system generator. matches() derives the key again from the
 * stored salt and iteration count, so it needs only the stored fields. configuredIterations reads
 * the environment on each call to choose the count for new hashes.
 */
#include "PasswordHash.h"

#include "ServerLog.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace zelvo::devserver {
namespace {

constexpr int keyBytes = 32;

QByteArray randomBytes(int count) {
    QByteArray bytes(count, '\0');
    // Fills count/4 32-bit words: 16 bytes take 4 words and 32 bytes take 8.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, keyBytes);
}

} // namespace

PasswordHash PasswordHash::make(const QString& password, int iterations) {
    PasswordHash made;
    made.salt = randomBytes(16);
    made.iterations = iterations;
    made.hash = derive(password, made.salt, iterations);
    return made;
}

bool PasswordHash::matches(const QString& password) const {
    if (salt.isEmpty())
        return false; // accounts made through a provider have no password
    const QByteArray candidate = derive(password, salt, iterations);
    // Compare every byte so the time taken does not tell how much matched.
    unsigned char difference = candidate.size() == hash.size() ? 0 : 1;
    for (qsizetype i = 0; i < std::min(candidate.size(), hash.size()); ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return difference == 0;
}

QString PasswordHash::randomToken() {
    // 32 random bytes give 64 hex characters.
    return QString::fromLatin1(randomBytes(32).toHex());
}

int PasswordHash::configuredIterations() {
    static const char* const variable = "ZELVO_PASSWORD_ITERATIONS";
    if (!qEnvironmentVariableIsSet(variable))
        return defaultIterations;
    bool ok = false;
    const int iterations = qEnvironmentVariableIntValue(variable, &ok);
    // Zero, negative numbers and text that is not a number fall through to the warning and the
    // default.
    if (ok && iterations > 0)
        return iterations;
    qCWarning(serverLog) << variable << "is not a positive number; hashing with"
                         << defaultIterations << "iterations";
    return defaultIterations;
}

} // namespace zelvo::devserver
