/*
 * Writes one HTTP answer onto a socket by hand so that its delivery can be shaped. start() waits
 * out the optional delay. begin() then opens the body source (a file or the in-memory body), works
 * out how many bytes go out and writes the head together with the first chunk. pump() feeds
 * further chunks up to the planned end, either when the socket drains or, when throttled, on each
 * timer tick. finish() emits done once, saying whether the connection closes.
 */
#include "ReplyWriter.h"

#include <QBuffer>
#include <QFile>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <limits>

namespace zelvo::devserver {
namespace {

// Unthrottled writes go out in 64 KiB chunks and pause once 256 KiB wait in the socket, so a large
// file is read only as fast as the client takes it.
constexpr qint64 chunkBytes = 64 * 1024;
constexpr qint64 socketBacklogBytes = 256 * 1024;

// The reason phrase is the enumerator's name, for example NotFound for 404; a status with no
// enumerator gets Status.
QByteArray reasonPhrase(int status) {
    const auto meta = QMetaEnum::fromType<QHttpServerResponder::StatusCode>();
    const char* name = meta.valueToKey(status);
    return name ? QByteArray(name) : QByteArray("Status");
}

} // namespace

ReplyWriter::ReplyWriter(QTcpSocket* socket, HttpReply reply, ReplyFraming framing, QObject* parent)
    : QObject(parent), socket_(socket), reply_(std::move(reply)), framing_(framing),
      throttle_(reply_.transfer.bytesPerSecond) {
    // The tick timer drives pump only for throttled answers; begin starts it.
    throttleTick_.setInterval(Throttle::tickMs);
    connect(&throttleTick_, &QTimer::timeout, this, &ReplyWriter::pump);
}

void ReplyWriter::start() {
    // The timer has this writer as its context, so a writer destroyed during the delay never
    // begins.
    if (reply_.transfer.delayMs > 0)
        QTimer::singleShot(reply_.transfer.delayMs, this, &ReplyWriter::begin);
    else
        begin();
}

bool ReplyWriter::hasBody() const {
    // 1xx, 204 and 304 answers never carry a body, whatever the endpoint made.
    return reply_.status >= 200 && reply_.status != 204 && reply_.status != 304;
}

bool ReplyWriter::closesConnection() const {
    // Each of these conditions leaves the client no way to find the end of the body except the end
    // of the connection, or means the client does not keep the connection.
    return !reply_.transfer.sendContentLength || reply_.transfer.cutAfterBytes >= 0 ||
           reply_.transfer.closeConnection || reply_.transfer.endless || !framing_.keepAlive;
}

void ReplyWriter::begin() {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        finish(true);
        return;
    }
    if (!reply_.filePath.isEmpty()) {
        auto file = std::make_unique<QFile>(reply_.filePath);
        // A file that cannot be opened turns the answer into a 500 text reply, which is served
        // from memory below.
        if (file->open(QIODevice::ReadOnly))
            source_ = std::move(file);
        else
            reply_ = HttpReply::text("file not available", 500);
    }
    if (!source_) {
        source_ = std::make_unique<QBuffer>(&reply_.body);
        source_->open(QIODevice::ReadOnly);
    }
    // total_ is what Content-Length announces: the full size, or zero for statuses that carry no
    // body.
    total_ = hasBody() ? source_->size() : 0;
    bodyEnd_ = framing_.headOnly ? 0 : total_;
    if (reply_.transfer.endless && hasBody() && !framing_.headOnly)
        bodyEnd_ = std::numeric_limits<qint64>::max();
    // Example: a 1000-byte body with cutAfterBytes 300 announces 1000 but sends 300, and
    // closesConnection makes the connection close afterwards.
    if (reply_.transfer.cutAfterBytes >= 0)
        bodyEnd_ = std::min(bodyEnd_, reply_.transfer.cutAfterBytes);
    const bool throttled = reply_.transfer.bytesPerSecond > 0;
    // One write for the head and the start of the body, so no small segment waits for an
    // acknowledgement of the head.
    socket_->write(head() + (throttled ? QByteArray() : takeBody(chunkBytes)));
    // Only unthrottled answers continue when the socket drains; throttled ones wait for the timer.
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        if (reply_.transfer.bytesPerSecond <= 0)
            pump();
    });
    if (throttled) {
        throttle_.start();
        throttleTick_.start();
    }
    pump();
}

QByteArray ReplyWriter::head() const {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply_.status) + ' ' +
                      reasonPhrase(reply_.status) + "\r\n";
    if (!reply_.contentType.isEmpty() && hasBody())
        head += "Content-Type: " + reply_.contentType + "\r\n";
    // HEAD answers and cut answers still announce the full length in total_.
    if (reply_.transfer.sendContentLength && !reply_.transfer.endless && hasBody())
        head += "Content-Length: " + QByteArray::number(total_) + "\r\n";
    for (const auto& [name, value] : reply_.headers)
        head += name + ": " + value + "\r\n";
    if (closesConnection())
        head += "Connection: close\r\n";
    else if (framing_.announceKeepAlive)
        head += "Connection: keep-alive\r\n";
    return head + "\r\n";
}

QByteArray ReplyWriter::takeBody(qint64 limit) {
    // Example: with bodyEnd_ 300, sent_ 256 and a limit of 65536, this reads 44 bytes.
    const qint64 wanted = std::min(limit, bodyEnd_ - sent_);
    if (wanted <= 0)
        return {};
    QByteArray chunk = source_->read(wanted);
    // An endless answer pads with spaces once its source runs dry.
    if (chunk.isEmpty() && reply_.transfer.endless)
        chunk = QByteArray(wanted, ' ');
    sent_ += chunk.size();
    if (chunk.isEmpty()) {
        truncated_ = true; // the file ended early or cannot be read: the client must notice
        bodyEnd_ = sent_;
    }
    return chunk;
}

void ReplyWriter::pump() {
    if (finished_)
        return;
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        finish(true); // the client went away; stop reading the source
        return;
    }
    if (reply_.transfer.bytesPerSecond > 0) {
        socket_->write(takeBody(throttle_.allowance(sent_)));
    } else {
        // Stops at the end of the body or once 256 KiB wait unsent; the next bytesWritten resumes
        // the loop.
        while (sent_ < bodyEnd_ && socket_->bytesToWrite() < socketBacklogBytes)
            socket_->write(takeBody(chunkBytes));
    }
    if (sent_ >= bodyEnd_)
        finish(closesConnection() || truncated_);
}

void ReplyWriter::finish(bool closeConnection) {
    // done is emitted at most once, however often finish is called.
    if (finished_)
        return;
    finished_ = true;
    throttleTick_.stop();
    emit done(closeConnection);
}

} // namespace zelvo::devserver
