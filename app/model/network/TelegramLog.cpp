/*
 * Builds book error reports and sends them to a chat bot. Values are HTML-escaped into fixed
 * labelled lines, and the text is percent-encoded into a sendMessage address with parse_mode html.
 * A GET through the TelegramLog service's own HttpClient delivers it. sendBookOpenError gathers
 * the stored book key and the file size first and starts the send without waiting.
 */
#include "TelegramLog.h"

#include "HttpClient.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QDateTime>
#include <QStringList>

namespace zelvo {
namespace {

// The report goes out with parse_mode "html": these three would otherwise be read as markup
// and the bot would refuse or cut the report.
QString escapeHtml(const QString& value) {
    QString escaped;
    // Escaping only lengthens the text, so the original size is a lower bound for the result.
    escaped.reserve(value.size());
    for (const QChar character : value) {
        if (character == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (character == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (character == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += character;
    }
    return escaped;
}

// An absent value is written as the word null, unescaped; a present one is escaped.
QString orNull(const std::optional<QString>& value) {
    return value ? escapeHtml(*value) : QStringLiteral("null");
}

// Each variable part is percent-encoded, so an escaped text "a&amp;b" travels as a%26amp%3Bb and
// cannot end the query early; StrictMode parses the bytes as given.
QUrl sendMessageUrl(const QString& text) {
    QByteArray address = BuildSettings::botApiHost().toUtf8() + "/bot" +
                         QUrl::toPercentEncoding(BuildSettings::botToken()) + "/sendMessage";
    address += "?chat_id=" + QUrl::toPercentEncoding(BuildSettings::botChatId());
    address += "&parse_mode=html";
    address += "&text=" + QUrl::toPercentEncoding(text);
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

} // namespace

TelegramLog::TelegramLog() : client_(std::make_unique<HttpClient>()) {}

TelegramLog::~TelegramLog() = default;

// Static, so it reaches the client of the service held by the application context. An error answer
// arrives as a thrown TransportError and is caught below; a 2xx answer other than 200 also gives
// false.
QCoro::Task<bool> TelegramLog::send(QString text) {
    try {
        HttpClient& client = *AppContext::current().service<TelegramLog>().client_;
        const auto response = co_await client.get(sendMessageUrl(text));
        co_return response.status == 200;
    } catch (const std::exception& error) {
        qCWarning(logNetwork) << "Error report not sent:" << error.what();
        co_return false;
    }
}

QString TelegramLog::bookOpenErrorReport(const Items& item, const std::optional<BookKey>& key,
                                         const QString& fileSize, const QString& firstName,
                                         const QString& lastName, const QString& error) {
    // Three outcomes: no key or an unset field gives null, otherwise true or false.
    const QString tasIx = key && key->tasIx
                              ? (*key->tasIx ? QStringLiteral("true") : QStringLiteral("false"))
                              : QStringLiteral("null");
    const QStringList lines{
        QStringLiteral("-----BOOK EXCEPTION-----"),
        QString(),
        QStringLiteral("book name : ") + orNull(item.title),
        QStringLiteral("tasix : ") + tasIx,
        QStringLiteral("tasixUrl : ") + orNull(key ? key->tasixUrl : std::nullopt),
        QStringLiteral("awsUrl : ") + orNull(key ? key->awsUrl : std::nullopt),
        QStringLiteral("fileSize : ") + escapeHtml(fileSize),
        QStringLiteral("date : ") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
        QStringLiteral("user : ") + escapeHtml(firstName) + QLatin1Char(' ') +
            escapeHtml(lastName) + QStringLiteral("  "),
        QString(),
        QStringLiteral("error : ") + escapeHtml(error),
        QString(),
        QString(),
        QString(),
    };
    // Every line, empty ones included, gets four spaces, so the trailing empty entries end the
    // report in indented blank lines.
    QStringList indented;
    for (const QString& line : lines)
        indented << QStringLiteral("    ") + line;
    return indented.join(QLatin1Char('\n'));
}

QCoro::Task<> TelegramLog::sendBookOpenError(Items item, QString error, FileSizeOf fileSizeOf) {
    std::optional<BookKey> key;
    // The key is looked up only while the database is open and the title has an id; otherwise its
    // lines read null.
    if (BooksDao* dao = DbSingleton::instance().booksDao(); dao && item.id)
        key = co_await dao->getBookKey(*item.id);
    QString fileSize;
    try {
        fileSize = co_await fileSizeOf(item);
    } catch (const std::exception& failure) {
        // A book that cannot be opened because its file is gone is worth reporting all the same:
        // the size line says what is known instead.
        fileSize = QStringLiteral("unreadable (book %1: %2)")
                       .arg(item.id.value_or(0))
                       .arg(QString::fromUtf8(failure.what()));
    }
    const Preferences& preferences = Preferences::instance();
    const QString report = bookOpenErrorReport(item, key, fileSize, preferences.getFirstName(),
                                               preferences.getLastName(), error);
    // Not awaited: this coroutine ends before the report is sent, and a failed send is only
    // logged.
    startDetached(send(report), {logNetwork(), QStringLiteral("Sending a book error report")});
}

} // namespace zelvo
