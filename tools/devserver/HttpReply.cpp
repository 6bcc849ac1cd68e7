/*
 * Builds HttpReply values for the usual kinds of answer. Each factory starts from a default reply,
 * sets the status, content type and body, and returns it so the caller can add headers or transfer
 * options. Both error factories share one JSON shape and go through json().
 */
#include "HttpReply.h"

#include <QJsonDocument>

namespace zelvo::devserver {

HttpReply HttpReply::json(const QJsonObject& object, int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "application/json; charset=utf-8";
    // Compact encoding writes the object without whitespace between tokens.
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    reply.isJson = true;
    return reply;
}

HttpReply HttpReply::html(const QString& page, int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page.toUtf8();
    return reply;
}

HttpReply HttpReply::text(const QByteArray& text, int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = text;
    return reply;
}

HttpReply HttpReply::file(const QString& path, const QByteArray& contentType) {
    HttpReply reply;
    reply.contentType = contentType;
    // The status keeps its default of 200 and body stays empty.
    reply.filePath = path;
    return reply;
}

HttpReply HttpReply::error(int status, int code, const QString& name, const QString& message) {
    return json({{QStringLiteral("success"), false},
                 {QStringLiteral("errorCode"), code},
                 {QStringLiteral("errorName"), name},
                 {QStringLiteral("errorMessage"), message},
                 {QStringLiteral("message"), message}},
                status);
}

// Same shape as error(), except that errorCode holds the name itself, a string where error() puts
// a number.
HttpReply HttpReply::namedError(int status, const QString& name, const QString& message) {
    return json({{QStringLiteral("success"), false},
                 {QStringLiteral("errorCode"), name},
                 {QStringLiteral("errorName"), name},
                 {QStringLiteral("errorMessage"), message},
                 {QStringLiteral("message"), message}},
                status);
}

QString htmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace zelvo::devserver
