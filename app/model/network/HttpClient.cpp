#include "HttpClient.h"

#include "AnnouncedLength.h"
#include "AnswerReader.h"
#include "NetworkLogging.h"
#include "ReplyWaiting.h"
#include "TransportError.h"
#include "base/AppContext.h"
#include "platform/FileCommit.h"
#include "records/ParseError.h"
#include "settings/BuildSettings.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStorageInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <memory>

namespace zelvo {
namespace {

const QByteArray jsonContentType = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray authorizationHeader = QByteArrayLiteral("authorization");
// A window of a few megabytes keeps both threads busy; a smaller one halves the throughput.
constexpr qint64 readAheadBytes = 4 * 1024 * 1024;
// How often a download without a length looks at the free space of its disk.
constexpr qint64 freeSpaceCheckBytes = 4 * 1024 * 1024;

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};
using ReplyHandle = std::unique_ptr<QNetworkReply, ReplyDeleter>;

bool looksLikeJson(const QNetworkReply& reply, const QByteArray& bytes) {
    if (reply.header(QNetworkRequest::ContentTypeHeader).toString().contains(QLatin1String("json")))
        return true;
    const QByteArray start = bytes.trimmed().left(1);
    return start == "{" || start == "[";
}

// The body as JSON; a body that is not JSON stays text. For a 2xx answer that claims to be JSON
// a decoding failure is an error, for an error answer the text is kept.
QJsonValue decodeBody(const QNetworkReply& reply, const QByteArray& bytes, bool strict) {
    if (bytes.isEmpty())
        return QJsonValue();
    if (!looksLikeJson(reply, bytes))
        return QString::fromUtf8(bytes);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error == QJsonParseError::NoError)
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (strict) {
        throw ParseError(QStringLiteral("%1: answer is not valid JSON (%2)")
                             .arg(reply.url().path(), parseError.errorString()));
    }
    return QString::fromUtf8(bytes);
}

bool isSuccessAnswer(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

TransportError::Kind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return TransportError::Kind::Cancelled;
    case QNetworkReply::TimeoutError:
        return TransportError::Kind::ConnectionTimeout;
    default:
        return TransportError::Kind::Other;
    }
}

QString addressOf(const QNetworkReply& reply) {
    return reply.url().toString(QUrl::RemoveQuery);
}

// A 2xx answer must bring all the bytes its Content-Length announced; Qt hands over a cut one
// as complete when it re-sent the request after a closed connection. A compressed answer's
// length counts the compressed bytes, which are not seen here.
void requireWholeBody(const QNetworkReply& reply, qint64 received) {
    const std::optional<qint64> announced = announcedLength(reply);
    const QByteArray encoding = reply.rawHeader("content-encoding").trimmed().toLower();
    if (!announced || !(encoding.isEmpty() || encoding == "identity"))
        return;
    if (*announced != received) {
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("%1: answer cut short (%2 of %3 bytes)")
                                 .arg(addressOf(reply))
                                 .arg(received)
                                 .arg(*announced));
    }
}

// The file a download streams into, with what is needed to judge it: its first bytes, its
// length, and why writing stopped.
struct FileSink {
    explicit FileSink(const QString& path) : file(path) {}

    bool write(const QNetworkReply& reply, const char* data, qint64 length) {
        if (head.size() < HttpClient::headBytes)
            head.append(data, std::min<qint64>(length, HttpClient::headBytes - head.size()));
        errno = 0;
        // A short write is a failure too: a full disk first stores only part of a chunk.
        if (file.write(data, length) != length) {
            failure = platform::writeErrorOf(file, errno);
            return false;
        }
        const qint64 before = written;
        written += length;
        if (announcedLength(reply))
            return true;
        return withinLimits(before);
    }

    // Without a length the answer might never end: it stops at the download limit, and before
    // the disk's free space falls under the floor.
    bool withinLimits(qint64 writtenBefore) {
        const qint64 maxBytes = BuildSettings::maxDownloadBytes();
        if (written > maxBytes) {
            failure = platform::FileWriteError(
                QStringLiteral("%1: answer without a length went past %2 bytes")
                    .arg(file.fileName())
                    .arg(maxBytes),
                false);
            return false;
        }
        if (writtenBefore / freeSpaceCheckBytes == written / freeSpaceCheckBytes &&
            writtenBefore > 0)
            return true;
        const qint64 floor = BuildSettings::minFreeDiskBytes();
        const qint64 available =
            QStorageInfo(QFileInfo(file.fileName()).absolutePath()).bytesAvailable();
        if (available >= 0 && available < floor) {
            failure = platform::FileWriteError(
                QStringLiteral("%1: stopped with %2 bytes free on its disk (floor %3)")
                    .arg(file.fileName())
                    .arg(available)
                    .arg(floor),
                true);
            return false;
        }
        return true;
    }

    QSaveFile file;
    QByteArray head;
    qint64 written = 0;
    std::optional<platform::FileWriteError> failure;
};

} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    if (AppContext* application = AppContext::find())
        manager_ = &application->service<QNetworkAccessManager>();
    else
        manager_ = new QNetworkAccessManager(this);
}

// A request still under way ends with its client: aborted, so that it reports its end, then
// deleted, because its failure may already be on its way from the network thread, and arriving
// after the abort it would make Qt set a second error. Its awaiting task sees it gone and fails.
HttpClient::~HttpClient() {
    for (const QPointer<QNetworkReply>& reply : std::as_const(running_)) {
        if (!reply || reply->isFinished())
            continue;
        abortIfUnderWay(*reply);
        delete reply.data();
    }
}

QNetworkAccessManager& HttpClient::manager() const {
    if (!manager_) {
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("The network was closed with the application"));
    }
    return *manager_;
}

void HttpClient::setDefaultHeader(const QByteArray& name, const QByteArray& value) {
    defaultHeaders_.insert(name.toLower(), value);
}

void HttpClient::removeDefaultHeader(const QByteArray& name) {
    defaultHeaders_.remove(name.toLower());
}

std::optional<QByteArray> HttpClient::defaultHeader(const QByteArray& name) const {
    const auto found = defaultHeaders_.constFind(name.toLower());
    if (found == defaultHeaders_.constEnd())
        return std::nullopt;
    return *found;
}

QNetworkRequest HttpClient::makeRequest(const QUrl& url) const {
    QNetworkRequest request(url);
    // Stalls are watched by the answer's reader, which tells them apart from a cancel.
    request.setTransferTimeout(0);
    // The manager's disk cache holds covers; answers and files never go through it.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Every redirect is judged by the answer's reader before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    for (auto header = defaultHeaders_.constBegin(); header != defaultHeaders_.constEnd(); ++header)
        request.setRawHeader(header.key(), header.value());
    return request;
}

AnswerReader* HttpClient::watch(QNetworkReply* reply, bool isDownload,
                                std::function<bool(const char*, qint64)> sink) {
    running_.removeAll(nullptr);
    running_.append(reply);
    // The network thread reads only a little ahead of this thread: an answer that arrives
    // faster than it is taken waits in the socket instead of piling up in memory.
    reply->setReadBufferSize(readAheadBytes);
    AnswerReader::Limits limits;
    limits.maxBodyBytes = BuildSettings::maxAnswerBytes();
    limits.stallTimeoutMs = BuildSettings::stallTimeoutMs();
    limits.mayLeaveOrigin = isDownload && !reply->request().hasRawHeader(authorizationHeader);
    return new AnswerReader(reply, limits, std::move(sink));
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, QPointer<CancelToken> cancel) {
    QNetworkRequest request = makeRequest(url);
    // Ahead of the downloads and covers that share the manager's connections.
    request.setPriority(QNetworkRequest::HighPriority);
    QNetworkReply* reply = manager().get(request);
    watch(reply, false);
    co_return co_await finish(reply, cancel);
}

QCoro::Task<HttpResponse> HttpClient::getUndecoded(QUrl url) {
    QNetworkRequest request = makeRequest(url);
    request.setPriority(QNetworkRequest::HighPriority);
    QNetworkReply* reply = manager().get(request);
    watch(reply, false);
    co_return co_await finish(reply, {}, Decoding::None);
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, QByteArray jsonText) {
    QNetworkRequest request = makeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, jsonContentType);
    request.setPriority(QNetworkRequest::HighPriority);
    QNetworkReply* reply = manager().post(request, jsonText);
    watch(reply, false);
    co_return co_await finish(reply, {});
}

QCoro::Task<HttpResponse> HttpClient::postForm(QUrl url, FormFields fields) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        form->append(part);
    }
    QNetworkReply* reply = manager().post(makeRequest(url), form);
    form->setParent(reply);
    watch(reply, false);
    co_return co_await finish(reply, {});
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QUrl url) {
    QNetworkReply* reply = manager().deleteResource(makeRequest(url));
    watch(reply, false);
    co_return co_await finish(reply, {});
}

QCoro::Task<HttpResponse> HttpClient::download(QUrl url, QString filePath, Progress onProgress,
                                               QPointer<CancelToken> cancel, Verify verify) {
    auto sink = std::make_shared<FileSink>(filePath);
    errno = 0;
    if (!sink->file.open(QIODevice::WriteOnly))
        throw platform::writeErrorOf(sink->file, errno);
    QNetworkReply* reply = manager().get(makeRequest(url));
    watch(reply, true, [sink, reply](const char* data, qint64 length) {
        return sink->write(*reply, data, length);
    });
    // An error page is not the file: its bytes are not reported as progress of it.
    if (onProgress) {
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [onProgress, reply](qint64 received, qint64 total) {
                    if (isSuccessAnswer(*reply))
                        onProgress(received, total);
                });
    }
    std::optional<HttpResponse> answer;
    try {
        answer = co_await finish(reply, cancel);
    } catch (const TransportError&) {
        // A full disk aborts the transfer: say so instead of reporting a cancelled request.
        if (sink->failure)
            throw *sink->failure;
        throw;
    }
    HttpResponse response = std::move(*answer);
    if (verify) {
        if (const auto incomplete = verify(sink->head, sink->written)) {
            sink->file.cancelWriting();
            throw TransportError(TransportError::Kind::Other,
                                 QStringLiteral("%1: not a whole file (%2)")
                                     .arg(url.toString(QUrl::RemoveQuery), *incomplete));
        }
    }
    // Flushing a large file to disk takes long: off the user-interface thread. The worker gets
    // a plain pointer: the file stays owned here and is destroyed on this thread, not there.
    QSaveFile* target = &sink->file;
    // Made in its own statement: g++ 12 may destroy the temporaries of a co_await twice.
    QFuture<std::optional<platform::FileWriteError>> committing =
        QtConcurrent::run(&AppContext::current().workerPool(),
                          [target] { return platform::commitFileOrFailure(*target); });
    const std::optional<platform::FileWriteError> failure = co_await committing;
    if (failure)
        throw *failure;
    co_return response;
}

QCoro::Task<HttpResponse> HttpClient::finish(QNetworkReply* started, QPointer<CancelToken> cancel,
                                             Decoding decoding) {
    ReplyHandle reply(started);
    const QPointer<AnswerReader> reader = reply->findChild<AnswerReader*>();
    Q_ASSERT(reader);
    if (cancel) {
        if (cancel->isCancelled())
            reply->abort();
        else
            connect(cancel.data(), &CancelToken::cancelled, reply.get(),
                    [reply = reply.get()] { abortIfUnderWay(*reply); });
    }
    if (!co_await finishedOrGone(QPointer<QNetworkReply>(reply.get()))) {
        (void)reply.release(); // deleted with the network manager
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("The request was closed before its answer"));
    }
    // A large body still waiting is read a slice per turn of the event loop.
    while (!reader->drain()) {
        auto nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await std::move(nextTurn);
        if (!reader)
            throw TransportError(TransportError::Kind::Other,
                                 QStringLiteral("The request was closed before its answer"));
    }
    switch (reader->failure()) {
    case AnswerReader::Failure::None:
        break;
    case AnswerReader::Failure::Stalled:
        throw TransportError(
            TransportError::Kind::ReceiveTimeout,
            QStringLiteral("%1: %2").arg(addressOf(*reply), reader->failureDetail()));
    default:
        throw TransportError(
            TransportError::Kind::Other,
            QStringLiteral("%1: %2").arg(addressOf(*reply), reader->failureDetail()));
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw TransportError(kindOf(reply->error()),
                             QStringLiteral("%1: %2").arg(addressOf(*reply), reply->errorString()));
    }
    HttpResponse response{status.toInt(), {}};
    const bool success = response.status >= 200 && response.status < 300;
    if (success && reply->error() != QNetworkReply::NoError) {
        // Cut or aborted after the headers arrived: the reply is closed, nothing to read.
        throw TransportError(kindOf(reply->error()),
                             QStringLiteral("%1: %2").arg(addressOf(*reply), reply->errorString()));
    }
    if (success)
        requireWholeBody(*reply, reader->receivedBytes());
    if (success && decoding == Decoding::None)
        response.undecoded = reader->takeBodyPieces();
    else
        response.body = decodeBody(*reply, reader->body(), success);
    if (!success) {
        throw TransportError(
            TransportError::Kind::ErrorAnswer,
            QStringLiteral("%1 answered %2").arg(addressOf(*reply)).arg(response.status), response);
    }
    co_return response;
}

} // namespace zelvo
