#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace zelvo::devserver {
namespace {

constexpr int iterations = 20000;
constexpr int keyBytes = 32;

QByteArray randomBytes(int count) {
    QByteArray bytes(count, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, keyBytes);
}

} // namespace

PasswordHash PasswordHash::make(const QString& password) {
    PasswordHash made;
    made.salt = randomBytes(16);
    made.hash = derive(password, made.salt);
    return made;
}

bool PasswordHash::matches(const QString& password) const {
    if (salt.isEmpty())
        return false; // accounts made through a provider have no password
    const QByteArray candidate = derive(password, salt);
    // Compare every byte so the time taken does not tell how much matched.
    unsigned char difference = candidate.size() == hash.size() ? 0 : 1;
    for (qsizetype i = 0; i < std::min(candidate.size(), hash.size()); ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return difference == 0;
}

QString PasswordHash::randomToken() {
    return QString::fromLatin1(randomBytes(32).toHex());
}

} // namespace zelvo::devserver
