#pragma once

#include "HttpReply.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QIODevice;
class QTcpSocket;

namespace zelvo::devserver {

// Writes one answer onto a client's socket by hand, so the transfer can be shaped: delayed,
// throttled, cut off, or sent without Content-Length (then the end of the body is the end of
// the connection). Files are streamed in chunks as the socket drains, never read whole.
// Lives as a child of the socket and deletes itself when done.
class ReplyWriter : public QObject {
    Q_OBJECT
public:
    static void start(QTcpSocket* socket, HttpReply reply);

private:
    ReplyWriter(QTcpSocket* socket, HttpReply reply);
    void begin();
    void writeHead();
    void pump();
    void writeChunk(qint64 limit);
    void finish(bool closeConnection);
    bool closesConnection() const;

    QPointer<QTcpSocket> socket_;
    HttpReply reply_;
    std::unique_ptr<QIODevice> source_;
    qint64 total_ = 0;
    qint64 sent_ = 0;
    QTimer throttle_;
    bool finished_ = false;
};

} // namespace zelvo::devserver
