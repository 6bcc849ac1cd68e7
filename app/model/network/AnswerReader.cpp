/*
 * The reader hooks itself to one reply's signals and decides what happens to each of them.
 * Redirects are allowed or refused here. Metadata can refuse an oversized in-memory answer before
 * its body arrives. Each readyRead sends bytes to the sink, to sliced in-memory pieces or to a
 * capped error body. A single-shot stall timer is rearmed by every progress signal. Each refusal
 * goes through stop, which keeps only the first failure and aborts the reply. drain is called
 * after the reply finishes, and is repeated until a body read slice by slice has been read to the
 * end.
 */
#include "AnswerReader.h"

#include "AnnouncedLength.h"
#include "NetworkLogging.h"
#include "ReplyWaiting.h"

#include <QNetworkReply>
#include <algorithm>

namespace zelvo {
namespace {

// Size of the reusable buffer a sink's body is read through; the buffer is allocated only when
// there is a sink.
constexpr qsizetype chunkBytes = 256 * 1024;
// The most one piece of a body kept in memory reserves at once, whatever length was announced.
constexpr qint64 largestBodyPieceBytes = 64 * 1024 * 1024;

bool sameOrigin(const QUrl& first, const QUrl& second) {
    return first.scheme() == second.scheme() && first.host() == second.host() &&
           first.port(first.scheme() == QLatin1String("https") ? 443 : 80) ==
               second.port(second.scheme() == QLatin1String("https") ? 443 : 80);
}

// A reply with no status yet reads as 0 and so is not a success.
bool isSuccess(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

AnswerReader::AnswerReader(QNetworkReply* reply, Limits limits, Sink sink)
    : QObject(reply), reply_(reply), limits_(limits), sink_(std::move(sink)),
      chunk_(sink_ ? chunkBytes : 0, Qt::Uninitialized) {
    connect(reply, &QNetworkReply::redirected, this, &AnswerReader::onRedirected);
    connect(reply, &QNetworkReply::readyRead, this, &AnswerReader::onReadyRead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &AnswerReader::onMetaData);
    if (limits_.stallTimeoutMs > 0) {
        stallTimer_.setSingleShot(true);
        stallTimer_.setInterval(std::chrono::milliseconds(limits_.stallTimeoutMs));
        connect(&stallTimer_, &QTimer::timeout, this, [this] {
            stop(Failure::Stalled,
                 QStringLiteral("received nothing for %1 ms").arg(limits_.stallTimeoutMs));
        });
        // Counted from the moment the request leaves: one waiting for a free connection of the
        // shared manager is not stalled.
        const auto restart = [this] {
            // Signals after a failure or after the finish are ignored, so a late progress signal
            // cannot rearm the timer and report a stall on a transfer that is done.
            if (failure_ == Failure::None && !reply_->isFinished())
                stallTimer_.start();
        };
        connect(reply, &QNetworkReply::socketStartedConnecting, this, restart);
        connect(reply, &QNetworkReply::requestSent, this, restart);
        connect(reply, &QNetworkReply::metaDataChanged, this, restart);
        connect(reply, &QNetworkReply::downloadProgress, this, restart);
        connect(reply, &QNetworkReply::uploadProgress, this, restart);
        // Stopping on finished keeps a reply whose remaining data is still being drained from
        // being reported as stalled.
        connect(reply, &QNetworkReply::finished, &stallTimer_, &QTimer::stop);
    }
}

void AnswerReader::onRedirected(const QUrl& target) {
    const QUrl origin = reply_->request().url();
    // A downgrade blocks leaving the origin even when mayLeaveOrigin is set; a same-origin target
    // shares the scheme, so it never counts as one.
    const bool downgrade =
        origin.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    if (sameOrigin(origin, target) || (limits_.mayLeaveOrigin && !downgrade)) {
        Q_EMIT reply_->redirectAllowed();
        return;
    }
    stop(Failure::RedirectRefused,
         QStringLiteral("%1 redirected to another host (%2); not followed")
             .arg(origin.toString(QUrl::RemoveQuery), target.host()));
}

// An answer kept in memory that announces more than the limit is refused before its body.
void AnswerReader::onMetaData() {
    // With a sink nothing is limited here; a non-2xx answer is bounded by keepErrorBody's own cap
    // instead.
    if (sink_ || !isSuccess(*reply_))
        return;
    const std::optional<qint64> length = announcedLength(*reply_);
    if (!length)
        return;
    // Only a known length is checked here; a body without one is stopped in keepSuccessSlice once
    // its bytes pass the limit.
    if (*length > limits_.maxBodyBytes) {
        stop(Failure::TooLarge, QStringLiteral("answer of %1 bytes is larger than %2")
                                    .arg(*length)
                                    .arg(limits_.maxBodyBytes));
    }
}

QByteArray AnswerReader::body() const {
    // An error body comes before any pieces; with neither, the empty errorBody_ is returned.
    if (!errorBody_.isEmpty() || bodyPieces_.isEmpty())
        return errorBody_;
    if (bodyPieces_.size() == 1)
        return bodyPieces_.first();
    QByteArray joined;
    // receivedBytes_ is the sum of the piece sizes, so one reservation covers the whole join.
    joined.reserve(receivedBytes_);
    for (const QByteArray& piece : bodyPieces_)
        joined += piece;
    return joined;
}

QList<QByteArray> AnswerReader::takeBodyPieces() {
    if (!errorBody_.isEmpty())
        return {errorBody_};
    // The pieces are moved out, so a second call, or body() afterwards, finds none.
    return std::exchange(bodyPieces_, {});
}

void AnswerReader::onReadyRead() {
    // After a failure nothing more is read, because stop has already aborted the reply.
    if (failure_ != Failure::None)
        return;
    if (isSuccess(*reply_))
        keepSuccessBody();
    else
        keepErrorBody();
}

bool AnswerReader::drain() {
    onReadyRead();
    // True when nothing more is expected: a failure, a sink (read in one loop), an error answer
    // (capped) or an in-memory body with no bytes left. Only an in-memory 2xx body can give false.
    return failure_ != Failure::None || sink_ || !isSuccess(*reply_) ||
           reply_->bytesAvailable() == 0;
}

// Keeps the start of an error answer for the error report; the rest is not worth waiting for.
void AnswerReader::keepErrorBody() {
    // e.g. with 10000 bytes kept, room is 16384 - 10000 = 6384 bytes to read now.
    const qint64 room = errorBodyBytes - errorBody_.size();
    if (room > 0)
        errorBody_ += reply_->read(room);
    // The answer is cut only when bytes still wait once the cap is full; an error answer of
    // exactly 16384 bytes is not marked cut.
    if (reply_->bytesAvailable() > 0 && errorBody_.size() >= errorBodyBytes) {
        errorBodyCut_ = true;
        qCInfo(logNetwork).noquote() << reply_->url().toString(QUrl::RemoveQuery)
                                     << "error answer cut after" << errorBodyBytes << "bytes";
        abortIfUnderWay(*reply_);
    }
}

void AnswerReader::keepSuccessBody() {
    if (sink_) {
        qint64 length = 0;
        // Reads chunk-sized pieces until read gives 0 (nothing waiting) or -1 (error).
        while ((length = reply_->read(chunk_.data(), chunk_.size())) > 0) {
            // Counted before the sink is asked, so receivedBytes includes a chunk the sink
            // refuses.
            receivedBytes_ += length;
            if (!sink_(chunk_.constData(), length)) {
                stop(Failure::SinkRefused, QStringLiteral("the body could not be stored"));
                return;
            }
        }
        return;
    }
    keepSuccessSlice();
}

void AnswerReader::keepSuccessSlice() {
    // At most 256 KiB per turn: with 600 KiB waiting, 256 KiB is read now and a queued turn reads
    // the next slice.
    const qint64 wanted = std::min(sliceBytes, reply_->bytesAvailable());
    if (wanted <= 0)
        return;
    QByteArray& into = bodyTail(wanted);
    const qsizetype at = into.size();
    into.resize(at + wanted);
    // A failed read (-1) counts as zero, and the resize below shrinks the piece back to what
    // arrived.
    const qint64 read = std::max<qint64>(reply_->read(into.data() + at, wanted), 0);
    into.resize(at + read);
    receivedBytes_ += read;
    // The total is checked after reading, so the body can pass maxBodyBytes by up to one slice
    // before it is dropped.
    if (receivedBytes_ > limits_.maxBodyBytes) {
        bodyPieces_.clear();
        stop(Failure::TooLarge,
             QStringLiteral("answer larger than %1 bytes").arg(limits_.maxBodyBytes));
        return;
    }
    // The rest waits for the next turn, so that the loop can paint in between.
    if (reply_->bytesAvailable() > 0 && !sliceQueued_) {
        sliceQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            sliceQueued_ = false;
            onReadyRead();
        });
    }
}

// The piece the next `wanted` bytes go to. An answer that announced its length goes into one
// piece of that size, which the parser then reads where it lies instead of joining pieces.
QByteArray& AnswerReader::bodyTail(qint64 wanted) {
    if (!bodyPieces_.isEmpty()) {
        QByteArray& last = bodyPieces_.last();
        // The last piece is reused while its reserved room holds this slice, so a body with a
        // known length fills a single piece.
        if (last.capacity() - last.size() >= wanted)
            return last;
    }
    // Without an announced length rest is 0; with 1000000 announced and 262144 received, rest is
    // 737856.
    const qint64 rest = announcedLength(*reply_).value_or(receivedBytes_) - receivedBytes_;
    QByteArray piece;
    const qint64 most = std::min(limits_.maxBodyBytes, largestBodyPieceBytes);
    // The reservation is at least wanted and at most the smaller of maxBodyBytes and 64 MiB (never
    // below wanted); an unknown length reserves exactly wanted. The max keeps clamp's bounds in
    // order.
    piece.reserve(std::clamp(rest, wanted, std::max(wanted, most)));
    bodyPieces_.append(std::move(piece));
    return bodyPieces_.last();
}

void AnswerReader::stop(Failure failure, QString detail) {
    // Only the first failure is kept; a later call, such as a stall after a refused redirect,
    // changes nothing.
    if (failure_ != Failure::None)
        return;
    failure_ = failure;
    failureDetail_ = std::move(detail);
    stallTimer_.stop();
    abortIfUnderWay(*reply_);
}

} // namespace zelvo
