#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <optional>

class QHttpServerRequest;

namespace zelvo::devserver {

// A request copied out of the HTTP server, so it outlives the server's own request object
// (answers may be sent later, for slow-answer faults). Everything in it is untrusted.
struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static HttpRequest from(const QHttpServerRequest& request);

    QString queryValue(const QString& key) const;
    bool hasQuery(const QString& key) const { return query.hasQueryItem(key); }
    // Header lookup ignores case; an absent header gives nothing.
    std::optional<QByteArray> header(const QByteArray& name) const;
    // The token of "authorization: Bearer <token>": nothing without the header, an empty text
    // for "Bearer " alone.
    std::optional<QString> bearerToken() const;
    // The body as a JSON object; nothing when it is not one.
    std::optional<QJsonObject> jsonBody() const;
    // Fields of an "application/x-www-form-urlencoded" or "multipart/form-data" body.
    QMap<QString, QString> formFields() const;
};

// A catalogue or chapter id: 1 to 9 ASCII digits, no sign, no spaces, not zero.
std::optional<int> parseId(const QString& text);

} // namespace zelvo::devserver
