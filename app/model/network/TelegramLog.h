#pragma once

#include "records/BookKey.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace zelvo {

class HttpClient;

// Posts error reports to the publisher's chat through the chat bot's "sendMessage" method, with
// one HTTP client of its own for the whole run. Reports are HTML, so inserted values are
// escaped; a report that cannot be sent is logged and never raises.
class TelegramLog {
public:
    // The size text of a downloaded title's file (empty for an audiobook); fails when the
    // file cannot be read. The book folder lives above this layer, so the caller hands it in.
    using FileSizeOf = std::function<QCoro::Task<QString>(Items)>;

    ~TelegramLog();

    // True when the bot answered 200; false on any failure.
    static QCoro::Task<bool> send(QString text);
    // Reports that a downloaded book could not be opened. When its file size cannot be read
    // (the file is gone), the size line names the book and why. The report is started without
    // waiting.
    static QCoro::Task<> sendBookOpenError(Items item, QString error, FileSizeOf fileSizeOf);
    // The report text as it is sent (values already escaped for HTML).
    static QString bookOpenErrorReport(const Items& item, const std::optional<BookKey>& key,
                                       const QString& fileSize, const QString& firstName,
                                       const QString& lastName, const QString& error);

private:
    friend class AppContext;
    TelegramLog();

    std::unique_ptr<HttpClient> client_;
};

} // namespace zelvo
