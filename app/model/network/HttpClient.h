#pragma once

#include "CancelToken.h"
#include "HttpResponse.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace zelvo {

class AnswerReader;

// A small HTTP client over the application's one QNetworkAccessManager (its own where there is
// no application object), with the defaults every caller relies on: no base address, JSON
// request bodies ("application/json; charset=utf-8"), answers decoded from JSON, and every
// answer outside 200 to 299 turned into a TransportError that carries the answer. Default
// headers (the "authorization" header) stay on the client and go with every later request
// until they are removed.
//
// What a server may not do to it (see AnswerReader): redirect a request to another origin, send
// an answer larger than the build's limit or an endless error body, stall for longer than the
// build's stall time-out. A 2xx answer shorter than its Content-Length is a failure too, even
// when what arrived happens to parse.
//
// Failures: TransportError for transport failures and error answers, ParseError for a 2xx
// answer that claims to be JSON but cannot be decoded; downloads also throw
// platform::FileWriteError when the file cannot be written.
class HttpClient : public QObject {
    Q_OBJECT
public:
    // Progress of a transfer: bytes received and the total (-1 while unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using FormFields = QList<QPair<QString, QString>>;
    // Judges a downloaded file before it is put into place, from its first bytes (up to
    // `headBytes`) and its length: a failure text, or nothing when the file is whole.
    using Verify = std::function<std::optional<QString>(const QByteArray& head, qint64 length)>;
    static constexpr qsizetype headBytes = 100;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    void setDefaultHeader(const QByteArray& name, const QByteArray& value);
    void removeDefaultHeader(const QByteArray& name);
    std::optional<QByteArray> defaultHeader(const QByteArray& name) const;

    QCoro::Task<HttpResponse> get(QUrl url, QPointer<CancelToken> cancel = {});
    // The same, but a 2xx answer's body is handed over as bytes in `undecoded`: for large
    // answers that the caller decodes off the user-interface thread. Error answers are decoded
    // as by `get`.
    QCoro::Task<HttpResponse> getUndecoded(QUrl url);
    // `jsonText` is sent as it is: callers that care about key order write it themselves.
    QCoro::Task<HttpResponse> post(QUrl url, QByteArray jsonText);
    // A "multipart/form-data" body with the fields in the given order.
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields);
    QCoro::Task<HttpResponse> deleteResource(QUrl url);
    // Streams a 2xx answer into `filePath` (written to a temporary name and renamed into place
    // once complete and judged whole by `verify`); the answer's body is not decoded. An error
    // answer leaves no file and reports no progress. An answer without Content-Length stops at
    // the build's download limit or when the disk's free space falls under the build's floor.
    QCoro::Task<HttpResponse> download(QUrl url, QString filePath, Progress onProgress = {},
                                       QPointer<CancelToken> cancel = {}, Verify verify = {});

private:
    QNetworkRequest makeRequest(const QUrl& url) const;
    QNetworkAccessManager& manager() const;
    // Starts reading the reply's answer within the limits; the reader lives with the reply.
    AnswerReader* watch(QNetworkReply* reply, bool isDownload,
                        std::function<bool(const char*, qint64)> sink = {});
    enum class Decoding { Json, None };
    QCoro::Task<HttpResponse> finish(QNetworkReply* reply, QPointer<CancelToken> cancel,
                                     Decoding decoding = Decoding::Json);

    QPointer<QNetworkAccessManager> manager_;
    QMap<QByteArray, QByteArray> defaultHeaders_;
    // Replies still running, aborted when the client goes.
    QList<QPointer<QNetworkReply>> running_;
};

} // namespace zelvo
