#pragma once

#include <QHttpMultiPart>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zelvo::devserver::testing {

// One finished exchange with the server.
struct Answer {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QList<QNetworkReply::RawHeaderPair> headers;

    QJsonObject json() const;
    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;
};

// Blocking HTTP over loopback for tests: each call runs the event loop until the answer is in,
// so the in-process server keeps serving meanwhile.
class LoopbackClient {
public:
    explicit LoopbackClient(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

    Answer get(const QString& pathAndQuery, const QString& token = QString());
    Answer post(const QString& path, const QJsonObject& body, const QString& token = QString());
    Answer postForm(const QString& path, const QList<QPair<QString, QString>>& fields);
    Answer postMultipart(const QString& path, const QList<QPair<QString, QString>>& fields);
    Answer deleteResource(const QString& path, const QString& token);

private:
    QNetworkRequest request(const QString& pathAndQuery, const QString& token) const;
    static Answer finish(QNetworkReply* reply);

    QString baseUrl_;
    QNetworkAccessManager network_;
};

} // namespace zelvo::devserver::testing
