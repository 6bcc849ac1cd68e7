/*
 * Answers the bot's sendMessage on both GET and POST, with the bot token taken from the path.
 * chat_id, parse_mode and text come from the query string first and otherwise from the form body
 * of a POST. Every call, accepted or not, is appended to state.botReports and passed to
 * state.onBotReport when that is set.
 */
#include "BotEndpoints.h"

#include <QJsonObject>

namespace zelvo::devserver {
namespace {

QString field(const HttpRequest& request, const QMap<QString, QString>& form, const QString& key) {
    // A query value wins over a form field with the same key, even when the query value is empty.
    if (request.hasQuery(key))
        return request.queryValue(key);
    return form.value(key);
}

HttpReply sendMessage(ServerState& state, const HttpRequest& request, const QString& token) {
    const QMap<QString, QString> form =
        request.method == "POST" ? request.formFields() : QMap<QString, QString>();
    BotReport report;
    report.token = token;
    report.chatId = field(request, form, QStringLiteral("chat_id"));
    report.parseMode = field(request, form, QStringLiteral("parse_mode"));
    report.text = field(request, form, QStringLiteral("text"));
    report.receivedAt = QDateTime::currentDateTime();
    HttpReply reply;
    // The token is checked before anything else, so a wrong token gives 401 even when text is
    // missing.
    if (token != state.config.botToken) {
        reply = HttpReply::json({{QStringLiteral("ok"), false},
                                 {QStringLiteral("error_code"), 401},
                                 {QStringLiteral("description"), QStringLiteral("Unauthorized")}},
                                401);
    } else if (report.chatId.isEmpty() || report.text.isEmpty()) {
        reply = HttpReply::json(
            {{QStringLiteral("ok"), false},
             {QStringLiteral("error_code"), 400},
             {QStringLiteral("description"), QStringLiteral("Bad Request: message text is empty")}},
            400);
    } else {
        report.accepted = true;
        // Only accepted messages increment state.botMessages, so message ids rise across all
        // tokens and skip rejected calls.
        reply = HttpReply::json({{QStringLiteral("ok"), true},
                                 {QStringLiteral("result"),
                                  QJsonObject{{QStringLiteral("message_id"), ++state.botMessages},
                                              {QStringLiteral("text"), report.text}}}});
    }
    state.botReports.append(report);
    if (state.onBotReport)
        state.onBotReport(report);
    return reply;
}

} // namespace

void BotEndpoints::install(Router& router, ServerState& state) {
    for (const char* method : {"GET", "POST"}) {
        // The capture is whatever lies between /bot and /sendMessage, including nothing at all,
        // and is checked later against the configured token.
        router.add(method, QStringLiteral("/bot([^/]*)/sendMessage"),
                   [&state](const HttpRequest& request, const QStringList& captures) {
                       return sendMessage(state, request, captures.at(0));
                   });
    }
}

} // namespace zelvo::devserver
