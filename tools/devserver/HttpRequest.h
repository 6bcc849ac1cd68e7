#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <optional>

namespace zelvo::devserver {

// One request as it came off a connection (see RequestReader). Everything in it is untrusted.
struct HttpRequest {
    QByteArray method;  // as sent: "GET", "POST", "HEAD", ...
    QByteArray version; // "HTTP/1.1" or "HTTP/1.0"
    QString path;       // percent-decoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QString queryValue(const QString& key) const;
    bool hasQuery(const QString& key) const { return query.hasQueryItem(key); }
    // Header lookup ignores case; an absent header gives nothing.
    std::optional<QByteArray> header(const QByteArray& name) const;
    // The token of "authorization: Bearer <token>": nothing without the header, an empty text
    // for "Bearer " alone.
    std::optional<QString> bearerToken() const;
    // The media type of "content-type" in lower case, without its parameters ("charset=...").
    QByteArray mediaType() const;
    // Whether the client keeps the connection after this answer: HTTP/1.1 unless it says
    // "Connection: close"; HTTP/1.0 only when it says "Connection: keep-alive".
    bool keepsAlive() const;
    // The body as a JSON object; nothing when it is not one.
    std::optional<QJsonObject> jsonBody() const;
    // Fields of an "application/x-www-form-urlencoded" or "multipart/form-data" body.
    QMap<QString, QString> formFields() const;
};

// A catalogue or chapter id: 1 to 9 ASCII digits, no sign, no spaces, not zero.
std::optional<int> parseId(const QString& text);

} // namespace zelvo::devserver
