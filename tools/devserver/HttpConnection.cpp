#include "HttpConnection.h"

#include "ServerLog.h"

#include <QFutureWatcher>
#include <QTcpSocket>

namespace zelvo::devserver {
namespace {

// What the connection buffers of a client's bytes before it reads them; a client that sends
// faster than its requests are answered is held back by TCP.
constexpr qint64 readBufferBytes = 64 * 1024;
// After a refusal, what the client still sends (the body of a refused request) is read and
// dropped for this long before the connection closes, so the refusal is not lost to a reset.
constexpr int lingerMs = 2000;

QByteArray refusalText(int status) {
    switch (status) {
    case 408:
        return "request not complete in time";
    case 411:
        return "a body needs Content-Length";
    case 413:
        return "request body too large";
    case 431:
        return "request head too large";
    case 505:
        return "HTTP version not supported";
    default:
        return "malformed request";
    }
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, Dispatcher dispatcher, Settings settings,
                               QObject* parent)
    : QObject(parent), socket_(socket), dispatcher_(std::move(dispatcher)), settings_(settings),
      reader_(settings.limits) {
    socket_->setParent(this);
    // Every write goes out at once; without this a small write waits for the acknowledgement
    // of the one before it, which the client delays (about 40 ms a time on Linux).
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_->setReadBufferSize(readBufferBytes);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &HttpConnection::deadlinePassed);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        if (phase_ == Phase::Answering)
            deadline_.start(settings_.idleTimeoutMs);
    });
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    enter(Phase::Waiting);
    readRequests();
}

bool HttpConnection::isIdle() const {
    return phase_ == Phase::Waiting && input_.isEmpty() && !reader_.hasStarted();
}

void HttpConnection::close() {
    socket_->abort();
    deleteLater();
}

void HttpConnection::enter(Phase phase) {
    phase_ = phase;
    switch (phase) {
    case Phase::Waiting:
        idleSince_.start();
        deadline_.start(settings_.idleTimeoutMs);
        break;
    case Phase::Receiving:
        deadline_.start(settings_.requestTimeoutMs);
        break;
    case Phase::Answering:
        deadline_.start(settings_.idleTimeoutMs);
        break;
    case Phase::Closing:
        deadline_.start(lingerMs);
        break;
    }
}

void HttpConnection::readRequests() {
    if (phase_ == Phase::Closing) {
        socket_->readAll(); // dropped, see lingerMs
        return;
    }
    if (phase_ == Phase::Answering)
        return; // the next request is read when this answer is out
    input_ += socket_->readAll();
    switch (reader_.read(input_)) {
    case RequestReader::Step::NeedMore:
        if (reader_.hasStarted() && phase_ == Phase::Waiting)
            enter(Phase::Receiving);
        if (reader_.takeContinueRequest())
            socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
        break;
    case RequestReader::Step::Complete:
        answer(reader_.takeRequest());
        break;
    case RequestReader::Step::Refused:
        refuse(reader_.refusal());
        break;
    }
}

void HttpConnection::answer(const HttpRequest& request) {
    enter(Phase::Answering);
    ReplyFraming framing;
    framing.headOnly = request.method == "HEAD";
    framing.keepAlive = request.keepsAlive();
    framing.announceKeepAlive = framing.keepAlive && request.version == "HTTP/1.0";
    const AsyncReply reply = dispatcher_(request);
    if (reply.isReady()) {
        write(reply.take(), framing);
        return;
    }
    auto* watcher = new QFutureWatcher<AsyncReply::LastStep>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, reply, framing] {
        watcher->deleteLater();
        write(reply.take(), framing);
    });
    watcher->setFuture(reply.work());
}

void HttpConnection::write(HttpReply reply, ReplyFraming framing) {
    writer_ = new ReplyWriter(socket_, std::move(reply), framing, this);
    connect(writer_, &ReplyWriter::done, this, &HttpConnection::answered);
    writer_->start();
}

void HttpConnection::answered(bool closeConnection) {
    writer_->deleteLater();
    writer_ = nullptr;
    if (refused_) {
        enter(Phase::Closing);
        readRequests();
    } else if (closeConnection) {
        socket_->disconnectFromHost(); // after what is still to be written
    } else {
        enter(Phase::Waiting);
        // Queued, so a long run of pipelined requests does not nest one call per request.
        QMetaObject::invokeMethod(this, &HttpConnection::readRequests, Qt::QueuedConnection);
    }
}

void HttpConnection::refuse(int status) {
    qCInfo(serverLog).noquote() << "refusing a request from" << socket_->peerAddress().toString()
                                << "with" << status << "-" << refusalText(status);
    refused_ = true;
    enter(Phase::Answering);
    HttpReply reply = HttpReply::text(refusalText(status), status);
    reply.transfer.closeConnection = true;
    write(std::move(reply), ReplyFraming());
}

void HttpConnection::deadlinePassed() {
    switch (phase_) {
    case Phase::Waiting:
        socket_->disconnectFromHost();
        break;
    case Phase::Receiving:
        refuse(408);
        break;
    case Phase::Answering:
        if (socket_->bytesToWrite() == 0) {
            deadline_.start(settings_.idleTimeoutMs); // the answer is still being made
            break;
        }
        qCInfo(serverLog) << "closing a connection whose client takes no bytes of its answer";
        close();
        break;
    case Phase::Closing:
        close();
        break;
    }
}

} // namespace zelvo::devserver
