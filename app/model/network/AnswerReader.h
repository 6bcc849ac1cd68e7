#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkReply;

namespace zelvo {

// Reads one answer as it arrives and keeps it within limits, so that a broken or hostile server
// costs neither the sign-in token nor the process's memory:
// - a redirect is followed only within the origin (scheme, host and port) of the request;
//   a download that carries no "authorization" header may also follow one to another host
//   (mirrors move files), never from https to http;
// - a 2xx body goes to the sink when there is one (downloads), otherwise it is kept in memory
//   up to `maxBodyBytes`;
// - of an error answer only the first `errorBodyBytes` are kept: then the transfer ends;
// - a transfer that receives nothing for `stallTimeoutMs` ends.
// A transfer ended this way is aborted; `failure()` says why.
class AnswerReader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 errorBodyBytes = 16 * 1024;
    // The most of a body kept in memory that one turn of the event loop copies: each new page
    // of it faults in on the user-interface thread.
    static constexpr qint64 sliceBytes = 256 * 1024;

    // Takes the next piece of a 2xx body; false stops the transfer (its reason is the sink's).
    using Sink = std::function<bool(const char* data, qint64 length)>;

    struct Limits {
        qint64 maxBodyBytes = 0; // for answers kept in memory
        qint64 stallTimeoutMs = 0;
        bool mayLeaveOrigin = false; // a download without "authorization"
    };

    enum class Failure { None, RedirectRefused, TooLarge, Stalled, SinkRefused };

    // Lives as long as the reply (its parent).
    AnswerReader(QNetworkReply* reply, Limits limits, Sink sink = {});

    // Reads what is still waiting; called once the reply has finished. A body kept in memory
    // is read a slice at a time: false while more is left after this slice.
    bool drain();

    Failure failure() const { return failure_; }
    QString failureDetail() const { return failureDetail_; }
    // The body kept in memory (a 2xx answer without a sink, or the start of an error answer).
    QByteArray body() const;
    // The same in the pieces it arrived in, handed over without joining them: a large answer
    // is joined where it is parsed, not on the thread that receives it.
    QList<QByteArray> takeBodyPieces();
    // Bytes of the body received so far, sink or memory.
    qint64 receivedBytes() const { return receivedBytes_; }
    bool errorBodyCut() const { return errorBodyCut_; }

private:
    void onRedirected(const QUrl& target);
    void onMetaData();
    void onReadyRead();
    void keepErrorBody();
    void keepSuccessBody();
    // Reads one slice of a body kept in memory; another turn reads the next.
    void keepSuccessSlice();
    QByteArray& bodyTail(qint64 wanted);
    void stop(Failure failure, QString detail);

    QNetworkReply* reply_;
    Limits limits_;
    Sink sink_;
    QTimer stallTimer_;
    // An error answer's start; a 2xx body in the pieces the network layer handed over, which
    // are kept without copying them.
    QByteArray errorBody_;
    QList<QByteArray> bodyPieces_;
    QByteArray chunk_;
    qint64 receivedBytes_ = 0;
    bool errorBodyCut_ = false;
    bool sliceQueued_ = false;
    Failure failure_ = Failure::None;
    QString failureDetail_;
};

} // namespace zelvo
