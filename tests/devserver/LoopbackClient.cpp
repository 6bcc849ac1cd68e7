/*
 * Sends HTTP requests to the in-process server and blocks each call in a local event loop until
 * its reply finishes. It then copies status, body, network error and raw headers into an Answer.
 * Every request is built by request(), which joins the base address, turns off redirect following
 * and adds a bearer token when one is given.
 */
#include "LoopbackClient.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QUrlQuery>

namespace zelvo::devserver::testing {

// A body that is not a JSON object gives an empty object.
QJsonObject Answer::json() const {
    return QJsonDocument::fromJson(body).object();
}

// Header names match regardless of case. header() gives the first match, or an empty array when
// there is none.
bool Answer::hasHeader(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray Answer::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QNetworkRequest LoopbackClient::request(const QString& pathAndQuery, const QString& token) const {
    QNetworkRequest request(QUrl(baseUrl_ + pathAndQuery));
    // A redirect comes back as it is, so a test can read the 302 and its Location itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // A default QString() sends no authorization header; an empty but non-null token would still
    // send the Bearer prefix.
    if (!token.isNull())
        request.setRawHeader("authorization", "Bearer " + token.toUtf8());
    return request;
}

Answer LoopbackClient::finish(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished skips the loop, since its finished signal will not come
    // again.
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    // Status is 0 when no HTTP answer came, for example when the connection failed; error then
    // holds the cause.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.error = reply->error();
    answer.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return answer;
}

Answer LoopbackClient::get(const QString& pathAndQuery, const QString& token) {
    return finish(network_.get(request(pathAndQuery, token)));
}

Answer LoopbackClient::post(const QString& path, const QJsonObject& body, const QString& token) {
    QNetworkRequest json = request(path, token);
    json.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
    return finish(network_.post(json, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

Answer LoopbackClient::postForm(const QString& path, const QList<QPair<QString, QString>>& fields) {
    QNetworkRequest form = request(path, QString());
    form.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QUrlQuery query;
    query.setQueryItems(fields);
    return finish(network_.post(form, query.toString(QUrl::FullyEncoded).toUtf8()));
}

Answer LoopbackClient::postMultipart(const QString& path,
                                     const QList<QPair<QString, QString>>& fields) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QNetworkReply* reply = network_.post(request(path, QString()), multipart);
    // The multipart must live until the reply is done; parenting it to the reply frees it along
    // with the reply.
    multipart->setParent(reply);
    return finish(reply);
}

Answer LoopbackClient::deleteResource(const QString& path, const QString& token) {
    return finish(network_.deleteResource(request(path, token)));
}

} // namespace zelvo::devserver::testing
