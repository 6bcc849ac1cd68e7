/*
 * Reads and writes a downloaded book's SQLite tables through the connections BookDatabaseFiles
 * keeps. Each operation resolves the book's path, opens or reuses its connection, runs one
 * statement and converts the result: pages go through prepareText, and section and bookmark rows
 * go through placesOf into BookPlace values. Only readContent catches failures; it logs them and
 * sends a report in the background. The other reads and the writes let exceptions reach their
 * caller.
 */
#include "DatabaseHelper.h"

#include "ReaderLogging.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "downloads/BookDatabaseFiles.h"
#include "downloads/BookFileExtensions.h"
#include "network/TelegramLog.h"
#include "platform/SqlDatabasePlugin.h"

#include <QRegularExpression>
#include <stdexcept>

namespace zelvo {
namespace {

using platform::SqlDatabasePlugin;
using platform::SqlResult;

// The path is the folder followed by the file name, joined with no separator in between; a missing
// folder is reported before a missing name.
QString bookPath(const Items& item) {
    const auto folder = BookFileExtensions::getPath(item);
    const auto name = BookExtensions::getDbName(item);
    if (!folder)
        throw std::runtime_error("the book folder is not set up yet");
    if (!name)
        throw std::runtime_error("db base not found");
    return *folder + *name;
}

// A cell as text, whatever SQLite type it holds (an integer 12 becomes "12").
QString textForm(const SqlResult& rows, qsizetype row, qsizetype column) {
    switch (rows.type(row, column)) {
    case SqlResult::Type::Integer:
        return QString::number(rows.integer(row, column));
    case SqlResult::Type::Real:
        return QString::number(rows.real(row, column));
    case SqlResult::Type::Text:
    case SqlResult::Type::Blob:
        return rows.text(row, column);
    // A NULL cell yields empty text, so a NULL page number reads as "" rather than failing.
    case SqlResult::Type::Null:
        break;
    }
    return {};
}

qsizetype requiredColumn(const SqlResult& rows, const char* name) {
    const qsizetype column = rows.lastColumnIndex(QString::fromLatin1(name));
    // A missing column fails the whole read instead of giving empty fields.
    if (column < 0)
        throw std::runtime_error(
            QStringLiteral("no column %1").arg(QLatin1String(name)).toStdString());
    return column;
}

// Sections and bookmarks share their three columns; the name must be text.
QList<BookPlace> placesOf(const SqlResult& rows) {
    const qsizetype name = requiredColumn(rows, "name");
    const qsizetype startIndex = requiredColumn(rows, "startIndex");
    const qsizetype pageNumber = requiredColumn(rows, "pageNumber");
    QList<BookPlace> records;
    for (qsizetype row = 0; row < rows.rowCount; ++row) {
        // Only the name is type-checked; startIndex and pageNumber accept any type, and a NULL in
        // them becomes empty text.
        if (rows.type(row, name) != SqlResult::Type::Text)
            throw std::runtime_error("a row without a name");
        records.append(BookPlace{rows.text(row, name), textForm(rows, row, startIndex),
                                 textForm(rows, row, pageNumber)});
    }
    return records;
}

void reportBrokenBook(const Items& item, const QString& failure) {
    // An item without an id is logged as book 0.
    qCWarning(logReader) << "Book" << item.id.value_or(0) << "cannot be read:" << failure;
    // The report runs detached, so the failing read returns without waiting for it.
    startDetached(TelegramLog::sendBookOpenError(item, failure, &BookFileExtensions::fileSize),
                  {logReader(), QStringLiteral("Reporting a book that cannot be read")});
}

} // namespace

QString DatabaseHelper::prepareText(QString page) {
    // The <carabic> markup becomes a right-to-left Arabic span in the Quran font; subscript tags
    // are dropped while their text stays.
    page.replace(QStringLiteral("<carabic>"),
                 QStringLiteral("<span dir='rtl' lang='ar' style='font-family:Quran'>"));
    page.replace(QStringLiteral("</carabic>"), QStringLiteral("</span>"));
    page.remove(QStringLiteral("<sub>"));
    page.remove(QStringLiteral("</sub>"));
    return page;
}

QCoro::Task<int> DatabaseHelper::openBook(Items item) {
    const QString path = bookPath(item);
    const int handle = co_await BookDatabaseFiles::instance().open(path);
    co_return handle;
}

QCoro::Task<QStringList> DatabaseHelper::readContent(Items item) {
    QStringList pages;
    // Opening is inside the try, so a book with no file (for example "db base not found") yields
    // an empty list instead of throwing.
    try {
        const int handle = co_await openBook(item);
        const SqlResult rows = co_await BookDatabaseFiles::sqlService().execute(
            handle, QStringLiteral("select text from content"));
        for (qsizetype row = 0; row < rows.rowCount; ++row)
            pages.append(prepareText(textForm(rows, row, 0)));
    } catch (const std::exception& error) {
        reportBrokenBook(item, QString::fromUtf8(error.what()));
    }
    co_return pages;
}

QCoro::Task<QList<Sections>> DatabaseHelper::readSections(Items item) {
    // Nothing is caught here: a failure reaches the caller, which in PageControlBloc logs it and
    // leaves the sections unset.
    const int handle = co_await openBook(item);
    const SqlResult rows = co_await BookDatabaseFiles::sqlService().execute(
        handle, QStringLiteral("select * from section"));
    co_return placesOf(rows);
}

QCoro::Task<QList<Bookmark>> DatabaseHelper::readBookmarks(Items item) {
    const int handle = co_await openBook(item);
    const SqlResult rows = co_await BookDatabaseFiles::sqlService().execute(
        handle, QStringLiteral("select * from bookmark"));
    co_return placesOf(rows);
}

QCoro::Task<> DatabaseHelper::addBookmark(Items item, Bookmark bookmark) {
    const QString insert =
        QStringLiteral("insert into bookmark (name, startIndex, pageNumber) values (?, ?, ?)");
    // Values are bound as parameters in column order, so a name containing quotes needs no
    // escaping.
    const QVariantList values{bookmark.name, bookmark.startIndex, bookmark.pageNumber};
    const int handle = co_await openBook(item);
    co_await BookDatabaseFiles::sqlService().execute(handle, insert, values);
}

QCoro::Task<> DatabaseHelper::deleteBookmarks(Items item, QString pageNumber) {
    const int handle = co_await openBook(item);
    // At most 18 digits with an optional minus sign, which always fits in qint64.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!decimal.match(pageNumber).hasMatch())
        co_return;
    // Books store page numbers as integers or as their decimal text, depending on the column.
    const qint64 page = pageNumber.toLongLong();
    // Both forms are bound, so "7" removes rows whose pageNumber holds the integer 7 or the text
    // '7'.
    const QVariantList forms{QVariant::fromValue<qint64>(page), QString::number(page)};
    co_await BookDatabaseFiles::sqlService().execute(
        handle, QStringLiteral("delete from bookmark where pageNumber = ? or pageNumber = ?"),
        forms);
}

} // namespace zelvo
