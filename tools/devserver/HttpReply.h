#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace zelvo::devserver {

// How an answer travels: the normal form sends Content-Length and keeps the connection; the
// others are the transfer faults the mirrors can be switched to.
struct TransferOptions {
    bool sendContentLength = true;
    int bytesPerSecond = 0;       // 0: as fast as the socket takes it
    qint64 cutAfterBytes = -1;    // close the connection after this many body bytes
    int delayMs = 0;              // wait before the first byte
    bool closeConnection = false; // close the connection after this answer
    bool endless = false;         // the body, then spaces for as long as the client reads
};

struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString filePath; // streamed from disk in place of `body` when set
    QList<QPair<QByteArray, QByteArray>> headers;
    bool isJson = false;
    TransferOptions transfer;

    static HttpReply json(const QJsonObject& object, int status = 200);
    static HttpReply html(const QString& page, int status = 200);
    static HttpReply text(const QByteArray& text, int status = 200);
    static HttpReply file(const QString& path, const QByteArray& contentType);
    // The API host's error answer: "errorCode" (a number, or a name for the codes that have
    // only a name), "errorName" and "errorMessage".
    static HttpReply error(int status, int code, const QString& name, const QString& message);
    static HttpReply namedError(int status, const QString& name, const QString& message);
};

// Escapes text for HTML pages built by the server.
QString htmlEscaped(const QString& text);

} // namespace zelvo::devserver
