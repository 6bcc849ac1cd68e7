/*
 * Gives handlers the parts of a parsed request they need: headers looked up without regard to
 * case, the media type, whether the connection stays open, a bearer token, and the body as JSON or
 * as form fields. formFields picks by media type between a small multipart splitter and
 * URL-encoded decoding. parseId checks path ids before they reach the catalogue.
 */
#include "HttpRequest.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace zelvo::devserver {
namespace {

QString boundaryOf(const QByteArray& contentType) {
    // Takes the boundary with or without quotes and stops at a quote or semicolon, so
    // 'multipart/form-data; boundary="xyz"' gives xyz. An absent parameter gives an empty text.
    static const QRegularExpression pattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto match = pattern.match(QString::fromLatin1(contentType));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Walks the body from one delimiter to the next. A delimiter followed by "--" ends the walk, and a
// part with no later delimiter is dropped. Each part loses the line breaks around it, its headers
// end at the first blank line, and its name="..." becomes the key. When a name repeats, the last
// value is kept because insert replaces.
QMap<QString, QString> multipartFields(const QByteArray& body, const QByteArray& boundary) {
    static const QRegularExpression namePattern(QStringLiteral("name=\"([^\"]*)\""));
    QMap<QString, QString> fields;
    const QByteArray delimiter = "--" + boundary;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        const qsizetype start = position + delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        const qsizetype next = body.indexOf(delimiter, start);
        if (next < 0)
            break;
        QByteArray part = body.mid(start, next - start);
        if (part.startsWith("\r\n"))
            part.remove(0, 2);
        if (part.endsWith("\r\n"))
            part.chop(2);
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split >= 0) {
            const auto name = namePattern.match(QString::fromUtf8(part.left(split)));
            if (name.hasMatch())
                fields.insert(name.captured(1), QString::fromUtf8(part.mid(split + 4)));
        }
        position = next;
    }
    return fields;
}

} // namespace

QString HttpRequest::queryValue(const QString& key) const {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<QByteArray> HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QByteArray HttpRequest::mediaType() const {
    QByteArray type = header("content-type").value_or(QByteArray());
    const qsizetype parameters = type.indexOf(';');
    if (parameters >= 0)
        type.truncate(parameters);
    return type.trimmed().toLower();
}

bool HttpRequest::keepsAlive() const {
    bool close = false;
    bool keepAlive = false;
    for (const QByteArray& option : header("connection").value_or(QByteArray()).split(',')) {
        const QByteArray token = option.trimmed().toLower();
        close = close || token == "close";
        keepAlive = keepAlive || token == "keep-alive";
    }
    // Examples: HTTP/1.0 with no Connection header gives false. HTTP/1.1 with 'keep-alive, close'
    // also gives false, since close wins in both versions.
    return version == "HTTP/1.0" ? keepAlive && !close : !close;
}

std::optional<QString> HttpRequest::bearerToken() const {
    const auto value = header("authorization");
    if (!value)
        return std::nullopt;
    const QString text = QString::fromUtf8(*value).trimmed();
    // Checked before the prefix test because the trimmed text "Bearer" has no trailing space and
    // would otherwise fail startsWith and give nothing.
    if (text.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0)
        return QString();
    if (!text.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        return std::nullopt;
    // The seven characters skipped are 'Bearer ' itself, so 'Bearer  abc ' gives 'abc' after the
    // trim.
    return text.mid(7).trimmed();
}

std::optional<QJsonObject> HttpRequest::jsonBody() const {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A valid JSON array or scalar is refused, just like malformed JSON.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QMap<QString, QString> HttpRequest::formFields() const {
    const QByteArray type = header("content-type").value_or(QByteArray());
    if (mediaType() == "multipart/form-data") {
        const QString boundary = boundaryOf(type);
        return boundary.isEmpty() ? QMap<QString, QString>()
                                  : multipartFields(body, boundary.toUtf8());
    }
    QMap<QString, QString> fields;
    // QUrlQuery does not read '+' as a space, so it is replaced before decoding. An encoded %2B
    // still decodes to '+' because the replace sees only the raw bytes.
    QByteArray plusDecoded = body;
    plusDecoded.replace('+', ' ');
    const QUrlQuery form(QString::fromUtf8(plusDecoded));
    for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded))
        fields.insert(key, value);
    return fields;
}

std::optional<int> parseId(const QString& text) {
    // At most nine digits keeps the value within int: 999999999 fits, so toInt cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = text.toInt();
    // All-zero text such as "000" gets this far and is refused as 0.
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace zelvo::devserver
