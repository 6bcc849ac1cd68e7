#pragma once

#include "HttpReply.h"
#include "Throttle.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QIODevice;
class QTcpSocket;

namespace zelvo::devserver {

// How an answer goes out on its connection.
struct ReplyFraming {
    bool headOnly = false;          // a HEAD request: the head of the answer, no body
    bool keepAlive = true;          // the client keeps the connection for further requests
    bool announceKeepAlive = false; // an HTTP/1.0 client asked to keep it: say that we do
};

// Writes one answer onto a client's socket by hand, so the transfer can be shaped: delayed,
// throttled, cut off, or sent without Content-Length (then the end of the body is the end of
// the connection). The head goes out in one write with the start of the body; files are
// streamed in chunks as the socket drains, never read whole. Emits `done` once, telling
// whether the connection must close now.
class ReplyWriter : public QObject {
    Q_OBJECT
public:
    ReplyWriter(QTcpSocket* socket, HttpReply reply, ReplyFraming framing, QObject* parent);
    void start();

signals:
    void done(bool closeConnection);

private:
    void begin();
    QByteArray head() const;
    QByteArray takeBody(qint64 limit);
    void pump();
    void finish(bool closeConnection);
    bool closesConnection() const;
    bool hasBody() const;

    QPointer<QTcpSocket> socket_;
    HttpReply reply_;
    ReplyFraming framing_;
    std::unique_ptr<QIODevice> source_;
    qint64 total_ = 0;   // the whole body, as Content-Length gives it
    qint64 bodyEnd_ = 0; // what goes out of it: less after a cut, nothing for HEAD
    qint64 sent_ = 0;
    bool truncated_ = false;
    Throttle throttle_;
    QTimer throttleTick_;
    bool finished_ = false;
};

} // namespace zelvo::devserver
