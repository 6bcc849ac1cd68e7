#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace zelvo::devserver {

// The names clients reach the server by: the loopback address it listens on, or "localhost",
// with its port. A request whose Host names anything else came through a foreign name that
// points at loopback (a web page's DNS rebinding); one whose Origin is another site came from
// a web page of that site. Both are refused.
class OwnAddress {
public:
    OwnAddress() = default;
    OwnAddress(const QHostAddress& address, quint16 port);

    // A missing Host passes (HTTP/1.0 clients; browsers always send one); a Host without a
    // port passes when its name is ours.
    bool isOwnHost(const QByteArray& host) const;
    bool isOwnOrigin(const QByteArray& origin) const;

private:
    bool isOwnName(const QString& name) const;

    QString addressName_; // "127.0.0.1", or "[::1]" for IPv6
    quint16 port_ = 0;
};

} // namespace zelvo::devserver
