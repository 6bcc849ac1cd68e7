/*
 * Speaks HTTP by hand over a TCP socket to the in-process server. Incoming bytes collect in
 * buffer_ through take(), and readAnswer cuts one answer at a time off its front. Any bytes after
 * that answer stay in the buffer for the next call. Every wait goes through waitFor, which turns
 * the event loop until a condition holds or a deadline passes.
 */
#include "RawConnection.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace zelvo::devserver::testing {

// The connect waits up to 5 s and its result is dropped, so tests call isConnected(). closed_ is
// set by the disconnected signal and never cleared.
RawConnection::RawConnection(quint16 port) {
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    waitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5000);
}

bool RawConnection::waitFor(const std::function<bool()>& done, int deadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Each round runs a fresh loop that quits on the deadline or on any socket event, then
        // checks done again; a wake that changes nothing simply loops.
        QEventLoop loop;
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QByteArray RawConnection::request(const QByteArray& method, const QByteArray& path, quint16 port,
                                  const QByteArray& version, const QByteArray& headerLines) {
    return method + ' ' + path + ' ' + version + "\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\n" + headerLines + "\r\n";
}

void RawConnection::send(const QByteArray& bytes) {
    socket_.write(bytes);
}

void RawConnection::take() {
    buffer_ += socket_.readAll();
}

std::optional<Answer> RawConnection::readAnswer(bool headOnly, int deadlineMs) {
    qsizetype headEnd = -1;
    waitFor(
        [&] {
            take();
            headEnd = buffer_.indexOf("\r\n\r\n");
            return headEnd >= 0 || closed_;
        },
        deadlineMs);
    if (headEnd < 0)
        return std::nullopt;
    // Splitting on \n leaves a \r at the end of each line, and header values are trimmed. The
    // status is the second word of the first line, so "HTTP/1.1 204 No Content" gives 204.
    QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
    buffer_.remove(0, headEnd + 4);
    Answer answer;
    answer.status = lines.takeFirst().split(' ').value(1).toInt();
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        answer.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // HEAD, 204 and 304 answers are read with no body. An answer with no Content-Length reads
    // until the connection closes, and everything read becomes its body.
    const bool bodiless = headOnly || answer.status == 204 || answer.status == 304;
    const bool sized = answer.hasHeader("content-length");
    const qsizetype length = bodiless ? 0 : answer.header("content-length").toLongLong();
    waitFor(
        [&] {
            take();
            return (sized || bodiless) ? buffer_.size() >= length : closed_;
        },
        deadlineMs);
    if (!sized && !bodiless) {
        answer.body = std::exchange(buffer_, {});
        return answer;
    }
    // Gives nullopt if the promised body did not arrive before the deadline.
    if (buffer_.size() < length)
        return std::nullopt;
    answer.body = buffer_.left(length);
    buffer_.remove(0, length);
    return answer;
}

bool RawConnection::hasUnreadBytes() {
    take();
    return !buffer_.isEmpty();
}

bool RawConnection::waitForClosed(int deadlineMs) {
    return waitFor(
        [this] {
            take();
            return closed_;
        },
        deadlineMs);
}

} // namespace zelvo::devserver::testing
