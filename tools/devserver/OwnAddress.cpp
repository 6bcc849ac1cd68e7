/*
 * Compares Host and Origin headers with the listening address and port. Both checks split off the
 * port at the last colon outside IPv6 brackets. Both use isOwnName, which accepts the stored
 * address text or localhost, in any case.
 */
#include "OwnAddress.h"

namespace zelvo::devserver {

// IPv6 addresses are bracketed so they compare directly with the name part of a Host such as
// [::1]:8080.
OwnAddress::OwnAddress(const QHostAddress& address, quint16 port)
    : addressName_(address.protocol() == QAbstractSocket::IPv6Protocol
                       ? QStringLiteral("[%1]").arg(address.toString())
                       : address.toString()),
      port_(port) {}

bool OwnAddress::isOwnName(const QString& name) const {
    return name.compare(addressName_, Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool OwnAddress::isOwnHost(const QByteArray& host) const {
    const QString text = QString::fromLatin1(host).trimmed();
    if (text.isEmpty())
        return true;
    // The port follows the last colon, unless that colon is inside an IPv6 address's brackets.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // lastIndexOf gives -1 when a character is absent. For "localhost" both are -1, and -1 > -1 is
    // false, so there is no port. For "[::1]" the last colon comes before ']', so there is no port
    // either.
    const bool hasPort = colon > text.lastIndexOf(QLatin1Char(']'));
    const QString name = hasPort ? text.left(colon) : text;
    if (!isOwnName(name))
        return false;
    return !hasPort || text.mid(colon + 1) == QString::number(port_);
}

bool OwnAddress::isOwnOrigin(const QByteArray& origin) const {
    const QString text = QString::fromLatin1(origin).trimmed();
    const QString prefix = QStringLiteral("http://");
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString authority = text.mid(prefix.size());
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    return colon > authority.lastIndexOf(QLatin1Char(']')) && isOwnName(authority.left(colon)) &&
           authority.mid(colon + 1) == QString::number(port_);
}

} // namespace zelvo::devserver
