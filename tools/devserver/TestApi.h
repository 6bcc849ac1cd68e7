#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace zelvo::devserver {

// One report that reached the chat bot's "sendMessage", accepted or not.
struct BotReport {
    QString token;
    QString chatId;
    QString parseMode;
    QString text;
    bool accepted = false;
    QDateTime receivedAt;

    qint64 byteSize() const {
        return 2 * (token.size() + chatId.size() + parseMode.size() + text.size());
    }
};

// One request as the server received it, for tests that check what a client sent.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QString query; // the raw query text, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    qint64 byteSize() const {
        qint64 size = method.size() + 2 * (path.size() + query.size()) + body.size();
        for (const auto& [name, value] : headers)
            size += name.size() + value.size();
        return size;
    }
    QByteArray header(const QByteArray& name) const {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
    bool hasHeader(const QByteArray& name) const {
        for (const auto& entry : headers) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};

} // namespace zelvo::devserver
