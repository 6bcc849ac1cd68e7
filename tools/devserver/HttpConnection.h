#pragma once

#include "AsyncReply.h"
#include "ReplyWriter.h"
#include "RequestReader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace zelvo::devserver {

// One client connection. Reads one request at a time, hands it to the dispatcher and writes
// its answer, and reads the next request only then: pipelined requests are answered in order
// and never inside another answer's body. Closes the connection when it waits for a request
// longer than the idle deadline, when a request is not complete within the request deadline of
// its first byte, or when the client takes no byte of an answer for the idle deadline.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Dispatcher = std::function<AsyncReply(const HttpRequest&)>;
    struct Settings {
        RequestReader::Limits limits;
        int idleTimeoutMs = 15000;
        int requestTimeoutMs = 10000;
    };

    // Takes the socket over.
    HttpConnection(QTcpSocket* socket, Dispatcher dispatcher, Settings settings,
                   QObject* parent = nullptr);

    // Waiting for a request, nothing of one received yet; for how long.
    bool isIdle() const;
    qint64 idleMs() const { return idleSince_.elapsed(); }
    // Drops the connection at once.
    void close();

private:
    enum class Phase { Waiting, Receiving, Answering, Closing };

    void enter(Phase phase);
    void readRequests();
    void answer(const HttpRequest& request);
    void write(HttpReply reply, ReplyFraming framing);
    void answered(bool closeConnection);
    void refuse(int status);
    void deadlinePassed();

    QTcpSocket* socket_;
    Dispatcher dispatcher_;
    Settings settings_;
    RequestReader reader_;
    QByteArray input_;
    Phase phase_ = Phase::Waiting;
    bool refused_ = false;
    QTimer deadline_;
    QElapsedTimer idleSince_;
    ReplyWriter* writer_ = nullptr;
};

} // namespace zelvo::devserver
