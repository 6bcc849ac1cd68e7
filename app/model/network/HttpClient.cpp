#include "HttpClient.h"

#include "NetworkLogging.h"
#include "ReplyWaiting.h"
#include "TransportError.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace zelvo {
namespace {

const QByteArray jsonContentType = QByteArrayLiteral("application/json; charset=utf-8");
// A window of a few megabytes keeps both threads busy; a smaller one halves the throughput.
constexpr qint64 downloadReadAheadBytes = 4 * 1024 * 1024;
constexpr qsizetype downloadChunkBytes = 256 * 1024;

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

// Writes the body of a 2xx answer into the file as it arrives, through one reused buffer. The
// network thread reads only a little ahead of the user-interface thread, so a large file
// streams through instead of piling up in memory whenever the writes fall behind. An error
// answer is not written and keeps an unbounded buffer: its body is read whole at the end.
void streamInto(QNetworkReply* reply, std::shared_ptr<QSaveFile> file,
                std::shared_ptr<bool> writeFailed) {
    reply->setReadBufferSize(downloadReadAheadBytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        reply->setReadBufferSize(isSuccessAnswer(*reply) ? downloadReadAheadBytes : 0);
    });
    auto chunk = std::make_shared<QByteArray>(downloadChunkBytes, Qt::Uninitialized);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, writeFailed, chunk] {
        if (!isSuccessAnswer(*reply))
            return;
        qint64 length = 0;
        while ((length = reply->read(chunk->data(), chunk->size())) > 0) {
            // A short write is a failure too: a full disk first stores only part of a chunk.
            if (file->write(chunk->constData(), length) != length) {
                *writeFailed = true;
                reply->abort();
                return;
            }
        }
    });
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

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient() = default;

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
    request.setTransferTimeout(0);
    for (auto header = defaultHeaders_.constBegin(); header != defaultHeaders_.constEnd(); ++header)
        request.setRawHeader(header.key(), header.value());
    return request;
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, QPointer<CancelToken> cancel) {
    co_return co_await finish(manager_->get(makeRequest(url)), cancel);
}

QCoro::Task<HttpResponse> HttpClient::getUndecoded(QUrl url) {
    co_return co_await finish(manager_->get(makeRequest(url)), {}, Decoding::None);
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, QByteArray jsonText) {
    QNetworkRequest request = makeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, jsonContentType);
    co_return co_await finish(manager_->post(request, jsonText), {});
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
    QNetworkReply* reply = manager_->post(makeRequest(url), form);
    form->setParent(reply);
    co_return co_await finish(reply, {});
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QUrl url) {
    co_return co_await finish(manager_->deleteResource(makeRequest(url)), {});
}

QCoro::Task<HttpResponse> HttpClient::download(QUrl url, QString filePath, Progress onProgress,
                                               QPointer<CancelToken> cancel) {
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly)) {
        throw TransportError(
            TransportError::Kind::Other,
            QStringLiteral("cannot write %1: %2").arg(filePath, file->errorString()));
    }
    QNetworkRequest request = makeRequest(url);
    // Mirrors may move a file: follow to the final address, never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    auto writeFailed = std::make_shared<bool>(false);
    streamInto(reply, file, writeFailed);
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
        if (*writeFailed) {
            throw TransportError(
                TransportError::Kind::Other,
                QStringLiteral("cannot write %1: %2").arg(filePath, file->errorString()));
        }
        throw;
    }
    HttpResponse response = std::move(*answer);
    // Flushing a large file to disk takes long: off the user-interface thread. The worker gets
    // a plain pointer: the file stays owned here and is destroyed on this thread, not there.
    QSaveFile* target = file.get();
    // Made in its own statement: g++ 12 may destroy the temporaries of a co_await twice.
    QFuture<bool> committing = QtConcurrent::run([target] { return target->commit(); });
    const bool committed = co_await committing;
    if (!committed) {
        throw TransportError(
            TransportError::Kind::Other,
            QStringLiteral("cannot store %1: %2").arg(filePath, file->errorString()));
    }
    co_return response;
}

QCoro::Task<HttpResponse> HttpClient::finish(QNetworkReply* started, QPointer<CancelToken> cancel,
                                             Decoding decoding) {
    ReplyHandle reply(started);
    if (cancel) {
        if (cancel->isCancelled())
            reply->abort();
        else
            connect(cancel.data(), &CancelToken::cancelled, reply.get(), &QNetworkReply::abort);
    }
    if (!co_await finishedOrGone(QPointer<QNetworkReply>(reply.get()))) {
        (void)reply.release(); // deleted with its client's manager
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("The request was closed before its answer"));
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw TransportError(kindOf(reply->error()),
                             QStringLiteral("%1: %2").arg(reply->url().toString(QUrl::RemoveQuery),
                                                          reply->errorString()));
    }
    HttpResponse response{status.toInt(), {}};
    const bool success = response.status >= 200 && response.status < 300;
    if (success && reply->error() != QNetworkReply::NoError) {
        // Cut or aborted after the headers arrived: the reply is closed, nothing to read.
        throw TransportError(kindOf(reply->error()),
                             QStringLiteral("%1: %2").arg(reply->url().toString(QUrl::RemoveQuery),
                                                          reply->errorString()));
    }
    if (success && decoding == Decoding::None)
        response.undecoded = reply->readAll();
    else
        response.body = decodeBody(*reply, reply->readAll(), success);
    if (!success) {
        throw TransportError(TransportError::Kind::ErrorAnswer,
                             QStringLiteral("%1 answered %2")
                                 .arg(reply->url().toString(QUrl::RemoveQuery))
                                 .arg(response.status),
                             response);
    }
    co_return response;
}

} // namespace zelvo
