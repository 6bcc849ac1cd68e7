#include "ReplyWriter.h"

#include <QBuffer>
#include <QFile>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>

namespace zelvo::devserver {
namespace {

constexpr qint64 chunkBytes = 64 * 1024;
constexpr qint64 socketBacklogBytes = 256 * 1024;
constexpr int throttleTickMs = 100;

QByteArray reasonPhrase(int status) {
    const auto meta = QMetaEnum::fromType<QHttpServerResponder::StatusCode>();
    const char* name = meta.valueToKey(status);
    return name ? QByteArray(name) : QByteArray("Status");
}

} // namespace

void ReplyWriter::start(QTcpSocket* socket, HttpReply reply) {
    auto* writer = new ReplyWriter(socket, std::move(reply)); // owned by the socket
    if (writer->reply_.transfer.delayMs > 0)
        QTimer::singleShot(writer->reply_.transfer.delayMs, writer, &ReplyWriter::begin);
    else
        writer->begin();
}

ReplyWriter::ReplyWriter(QTcpSocket* socket, HttpReply reply)
    : QObject(socket), socket_(socket), reply_(std::move(reply)) {
    throttle_.setInterval(throttleTickMs);
    connect(&throttle_, &QTimer::timeout, this, &ReplyWriter::pump);
}

bool ReplyWriter::closesConnection() const {
    return !reply_.transfer.sendContentLength || reply_.transfer.cutAfterBytes >= 0 ||
           reply_.transfer.closeConnection;
}

void ReplyWriter::begin() {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        deleteLater();
        return;
    }
    if (!reply_.filePath.isEmpty()) {
        auto file = std::make_unique<QFile>(reply_.filePath);
        if (file->open(QIODevice::ReadOnly))
            source_ = std::move(file);
        else
            reply_ = HttpReply::text("file not available", 500);
    }
    if (!source_) {
        source_ = std::make_unique<QBuffer>(&reply_.body);
        source_->open(QIODevice::ReadOnly);
    }
    total_ = source_->size();
    writeHead();
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        if (reply_.transfer.bytesPerSecond <= 0)
            pump();
    });
    if (reply_.transfer.bytesPerSecond > 0)
        throttle_.start();
    pump();
}

void ReplyWriter::writeHead() {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply_.status) + ' ' +
                      reasonPhrase(reply_.status) + "\r\n";
    if (!reply_.contentType.isEmpty())
        head += "Content-Type: " + reply_.contentType + "\r\n";
    if (reply_.transfer.sendContentLength)
        head += "Content-Length: " + QByteArray::number(total_) + "\r\n";
    for (const auto& [name, value] : reply_.headers)
        head += name + ": " + value + "\r\n";
    if (closesConnection())
        head += "Connection: close\r\n";
    head += "\r\n";
    socket_->write(head);
}

void ReplyWriter::pump() {
    if (finished_)
        return;
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        finish(false); // the client went away; stop reading the source
        return;
    }
    if (reply_.transfer.bytesPerSecond > 0) {
        writeChunk(std::max<qint64>(1, reply_.transfer.bytesPerSecond * throttleTickMs / 1000));
    } else {
        while (!finished_ && socket_ && socket_->bytesToWrite() < socketBacklogBytes)
            writeChunk(chunkBytes);
    }
}

void ReplyWriter::writeChunk(qint64 limit) {
    qint64 wanted = std::min(limit, total_ - sent_);
    const qint64 cut = reply_.transfer.cutAfterBytes;
    if (cut >= 0)
        wanted = std::min(wanted, cut - sent_);
    if (wanted > 0) {
        const QByteArray chunk = source_->read(wanted);
        socket_->write(chunk);
        sent_ += chunk.size();
        if (chunk.isEmpty())
            wanted = 0;
    }
    if (cut >= 0 && sent_ >= cut && sent_ < total_)
        finish(true);
    else if (sent_ >= total_ || wanted <= 0)
        finish(closesConnection());
}

void ReplyWriter::finish(bool closeConnection) {
    finished_ = true;
    throttle_.stop();
    if (socket_ && closeConnection)
        socket_->disconnectFromHost();
    deleteLater();
}

} // namespace zelvo::devserver
