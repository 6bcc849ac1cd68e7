#include "BooksDao.h"

#include "AppDatabase.h"
#include "BackgroundDecoding.h"
#include "BookKeysObservable.h"
#include "CatalogueListCache.h"
#include "DatabaseChanges.h"
#include "LibraryLogging.h"
#include "LibraryTables.h"
#include "StoredItemsComparison.h"
#include "base/AppContext.h"
#include "platform/SqlError.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace zelvo {

using platform::SqlResult;

BooksDao::BooksDao(AppDatabase& database, CatalogueListCache& listCache)
    : database_(database), listCache_(listCache) {}

namespace {

// What no list, card or screen opened from one reads off a listed title: the long texts, which
// the details dialog reads with the title itself, and the fields nothing shows. A catalogue of
// tens of thousands of titles would otherwise hold them all in memory; they are not even read
// from the file.
QStringList unlistedColumns() {
    return {QStringLiteral("thumb"),         QStringLiteral("entered"),
            QStringLiteral("releaseDate"),   QStringLiteral("volume"),
            QStringLiteral("tableContents"), QStringLiteral("description"),
            QStringLiteral("contents")};
}

// What a listed title keeps in memory.
RecordTable<Items> listedColumns() {
    return library::itemsTable().withoutColumns(unlistedColumns());
}

// What the list queries read from the file: no field takes the joined download record's own
// columns either, and each of them would otherwise hold a cell in every row until it is decoded.
QStringList unreadColumns() {
    return unlistedColumns() + QStringList{QStringLiteral("bookId"), QStringLiteral("tasIx"),
                                           QStringLiteral("tasixUrl"), QStringLiteral("awsUrl")};
}

} // namespace

namespace {

// A list query narrowed to some titles, keeping its order: "WHERE (<its condition>) AND
// items.id IN (...)", the titles' ids bound after the query's own arguments. Nothing for a query
// of first rows only (LIMIT), where a title that leaves makes room for another.
std::optional<QString> narrowedToTitles(const QString& sql, qsizetype argumentCount,
                                        qsizetype titleCount) {
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression order(QStringLiteral("\\border\\s+by\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression limit(QStringLiteral("\\blimit\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch whereAt = where.match(sql);
    if (!whereAt.hasMatch() || sql.contains(limit))
        return std::nullopt;
    const QRegularExpressionMatch orderAt = order.match(sql, whereAt.capturedEnd());
    const qsizetype conditionEnd = orderAt.hasMatch() ? orderAt.capturedStart() : sql.size();
    QStringList placeholders;
    for (qsizetype title = 0; title < titleCount; ++title)
        placeholders << QStringLiteral("?%1").arg(argumentCount + title + 1);
    return sql.left(whereAt.capturedStart()) + QStringLiteral("WHERE (") +
           sql.mid(whereAt.capturedEnd(), conditionEnd - whereAt.capturedEnd()).trimmed() +
           QStringLiteral(") AND items.id IN (") + placeholders.join(QStringLiteral(", ")) +
           QStringLiteral(") ") + sql.mid(conditionEnd);
}

// `answer` with each stale title's record replaced by its record in `fresh` (the narrowed query's
// answer), or left out when `fresh` lacks it. Nothing when a title of `fresh` is not in
// `answer`: where it enters is the whole query's to say.
std::optional<QList<Items>> withTitlesReadAgain(const QList<Items>& answer,
                                                const QList<Items>& fresh,
                                                const QSet<qint64>& stale) {
    QHash<qint64, qsizetype> freshAt;
    for (qsizetype index = 0; index < fresh.size(); ++index)
        freshAt.insert(fresh[index].id.value_or(-1), index);
    QList<Items> merged;
    merged.reserve(answer.size());
    qsizetype placed = 0;
    for (const Items& item : answer) {
        if (!item.id || !stale.contains(*item.id)) {
            merged.append(item);
            continue;
        }
        const auto found = freshAt.constFind(*item.id);
        if (found == freshAt.cend())
            continue;
        merged.append(fresh[*found]);
        ++placed;
    }
    if (placed != fresh.size())
        return std::nullopt;
    return merged;
}

} // namespace

QCoro::Task<QList<Items>> BooksDao::itemsQuery(QString sql, QVariantList arguments) {
    // While a write is under way a kept answer may predate it; the query then goes through the
    // queue behind it. Reads under way do not stop a kept answer: a page made again would
    // otherwise queue its first rows behind the whole lists of the page it replaced.
    // The database, and this access object with it, may close while the rows are on their way.
    QPointer<AppDatabase> open(&database_);
    if (!database_.hasWritesUnderWay()) {
        if (auto kept = listCache_.find(sql, arguments)) {
            if (kept->staleTitles.isEmpty())
                co_return std::move(kept->items);
            auto readingAgain = titlesReadAgain(sql, arguments, std::move(*kept));
            std::optional<QList<Items>> updated = co_await std::move(readingAgain);
            if (updated)
                co_return std::move(*updated);
            if (!open)
                throw platform::SqlError(
                    QStringLiteral("The library database closed during a query"));
        }
    }
    const quint64 revision = listCache_.revision();
    SqlResult result = co_await database_.execute(sql, arguments, unreadColumns());
    const QSet<QString> readTables = result.readTables;
    QList<Items> items = co_await decodeInBackground(std::move(result), listedColumns());
    if (!open)
        throw platform::SqlError(QStringLiteral("The library database closed during a query"));
    listCache_.store(sql, arguments, revision, readTables, items);
    co_return items;
}

QCoro::Task<std::optional<QList<Items>>>
BooksDao::titlesReadAgain(QString sql, QVariantList arguments, CatalogueListCache::Kept kept) {
    const std::optional<QString> narrowed =
        narrowedToTitles(sql, arguments.size(), kept.staleTitles.size());
    if (!narrowed)
        co_return std::nullopt;
    QVariantList narrowedArguments = arguments;
    for (const qint64 title : std::as_const(kept.staleTitles))
        narrowedArguments.append(title);
    const quint64 revision = listCache_.revision();
    QPointer<AppDatabase> open(&database_);
    auto reading = database_.execute(*narrowed, narrowedArguments, unreadColumns());
    SqlResult result = co_await std::move(reading);
    const QSet<QString> readTables = result.readTables;
    // Copying a long answer to change a few of its records takes a while: off the user-interface
    // thread, like its decoding.
    struct Merged {
        std::optional<QList<Items>> items;
        QString error;
    };
    auto merging =
        QtConcurrent::run(&AppContext::current().workerPool(), [result = std::move(result),
                                                                kept = std::move(kept)]() mutable {
            Merged merged;
            try {
                const QList<Items> fresh = listedColumns().readAll(result);
                merged.items = withTitlesReadAgain(kept.items, fresh, kept.staleTitles);
            } catch (const ParseError& error) {
                merged.error = error.message();
            }
            kept = CatalogueListCache::Kept();
            return merged;
        });
    Merged outcome = co_await merging;
    if (!open)
        throw platform::SqlError(QStringLiteral("The library database closed during a query"));
    if (!outcome.error.isEmpty())
        throw ParseError(outcome.error);
    std::optional<QList<Items>> merged = std::move(outcome.items);
    if (merged)
        listCache_.store(sql, arguments, revision, readTables, *merged);
    co_return merged;
}

QCoro::Task<std::optional<Items>> BooksDao::getBook(qint64 id) {
    const QVariantList arguments{id};
    const SqlResult result = co_await database_.execute(
        QStringLiteral("SELECT * FROM items Inner join contents on items.id = contents.id Left "
                       "Join BookKey on items.id = bookKey.bookId Left Join BookConfig on "
                       "items.id = bookConfig.bookId WHERE items.id = ?1"),
        arguments);
    co_return library::itemsTable().readFirst(result);
}

QCoro::Task<QList<Items>> BooksDao::getBooks(QList<qint64> ids) {
    if (ids.isEmpty())
        co_return QList<Items>();
    QStringList placeholders;
    QVariantList arguments;
    for (const qint64 id : ids) {
        arguments.append(id);
        placeholders.append(QStringLiteral("?%1").arg(arguments.size()));
    }
    auto reading = itemsQuery(
        QStringLiteral("SELECT * FROM items Inner join contents on items.id = contents.id Left "
                       "Join BookKey on items.id = bookKey.bookId Left Join BookConfig on "
                       "items.id = bookConfig.bookId WHERE items.id IN (%1)")
            .arg(placeholders.join(QStringLiteral(", "))),
        arguments);
    co_return co_await std::move(reading);
}

namespace {

// A list query's first `?1` titles in the order the list shows them. A listed title holds the
// update time of its descriptive row (the last "updated" column of the join), while the query's
// own order names the catalogue row's, which the synchronisation leaves empty: the first rows are
// read newest first by the descriptive row's time, titles of one time in the query's own order.
QString firstRowsOf(const QString& listSql) {
    static const QString listOrder = QStringLiteral(" ORDER BY updated DESC");
    Q_ASSERT(listSql.endsWith(listOrder));
    return listSql.chopped(listOrder.size()) +
           QStringLiteral(" ORDER BY contents.updated DESC, items.updated DESC, items.id LIMIT ?1");
}

QString notPurchasedSql() {
    return QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId WHERE purchased=0 and contents.lang != 'qq' or purchased=0 and "
        "iscampaign = 0 and contents.lang != 'qq' ORDER BY updated DESC");
}

} // namespace

QCoro::Task<QList<Items>> BooksDao::getAllNotPurchased() {
    return itemsQuery(notPurchasedSql());
}

QCoro::Task<QList<Items>> BooksDao::getFirstNotPurchased(int rows) {
    return itemsQuery(firstRowsOf(notPurchasedSql()), {rows});
}

QCoro::Task<QList<Items>> BooksDao::getDiscountedBooks() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId where oldPrice is not null and purchased=0 and cast(oldPrice "
        "as int) > cast(pricesum as int) and contents.lang != 'qq' ORDER BY updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getQavmirimAudios() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId where "
        "contents.lang != 'qq' and contents.mtype LIKE 'audiobook' and contents.authorId = 2 "
        "ORDER BY updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getQavmirimBooks() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId where "
        "contents.lang != 'qq' and contents.mtype = 'book' and contents.authorId = 2 ORDER BY "
        "updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getAllBooksPurchasedUpDesc() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId WHERE "
        "contents.mtype = 'book' AND purchased=1 and contents.lang != 'qq' or contents.mtype = "
        "'book' and iscampaign = 1 and contents.lang != 'qq' ORDER BY updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getAllAudiosPurchasedUpDesc() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId WHERE "
        "contents.mtype = 'audiobook' AND purchased=1 and contents.lang != 'qq' or "
        "contents.mtype = 'audiobook' and iscampaign = 1 and contents.lang != 'qq' ORDER BY "
        "updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getQoravelAudio() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id WHERE contents.mtype "
        "LIKE 'audiobook' and contents.categoryId = 6  and contents.lang != 'qq' ORDER BY "
        "entered DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getQoravel() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id WHERE contents.mtype "
        "LIKE 'book' and contents.categoryId = 6  and contents.lang != 'qq' ORDER BY entered "
        "DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getAllAudiosNOTPurchased() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId WHERE contents.mtype = 'audiobook' AND purchased=0 and "
        "contents.lang != 'qq' ORDER BY updated DESC"));
}

namespace {
QString booksNotPurchasedSql() {
    return QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId WHERE contents.mtype = 'book' AND purchased=0 and "
        "contents.lang != 'qq' ORDER BY updated DESC");
}
} // namespace

QCoro::Task<QList<Items>> BooksDao::getAllBooksNotPurchased() {
    return itemsQuery(booksNotPurchasedSql());
}

QCoro::Task<QList<Items>> BooksDao::getFirstBooksNotPurchased(int rows) {
    return itemsQuery(firstRowsOf(booksNotPurchasedSql()), {rows});
}

QCoro::Task<QList<Items>> BooksDao::getSaved() {
    return itemsQuery(QStringLiteral(
        "select * from items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId where  "
        "bookConfig.saved = 1  and contents.lang != 'qq' order by bookConfig.time Desc"));
}

QCoro::Task<QList<Items>> BooksDao::getReadedBooks() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId where "
        "read =1 ORDER BY contents.updated DESC"));
}

QCoro::Task<QList<Items>> BooksDao::getAuthorsBooks(QString pattern) {
    return itemsQuery(

        QStringLiteral(
            "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey "
            "on items.id = bookKey.bookId Left Join BookConfig on items.id = bookConfig.bookId "
            "where  contents.author like ?1 and contents.lang != 'qq' ORDER BY updated DESC"),
        {pattern});
}

QCoro::Task<QList<Author>> BooksDao::getAllAuthors() {
    const SqlResult result = co_await database_.execute(QStringLiteral("SELECT * FROM author"));
    co_return library::authorTable().readAll(result);
}

QCoro::Task<std::optional<AudiosModel>> BooksDao::getAudio(qint64 id) {
    const QVariantList arguments{id};
    const SqlResult result = co_await database_.execute(
        QStringLiteral("SELECT * FROM AudiosModel WHERE id = ?1"), arguments);
    co_return library::audiosModelTable().readFirst(result);
}

QCoro::Task<std::optional<BookKey>> BooksDao::getBookKey(qint64 bookId) {
    const QVariantList arguments{bookId};
    const SqlResult result = co_await database_.execute(
        QStringLiteral("SELECT * FROM BookKey WHERE bookId = ?1"), arguments);
    co_return library::bookKeyTable().readFirst(result);
}

QCoro::Task<QList<BookKey>> BooksDao::getAllKeysFuture() {
    const SqlResult result = co_await database_.execute(QStringLiteral("Select * from BookKey"));
    co_return library::bookKeyTable().readAll(result);
}

BookKeysObservable* BooksDao::getBookKeys(QObject* parent) {
    return new BookKeysObservable(*this, database_.changeListener(), parent);
}

QCoro::Task<QList<BookKey>> BooksDao::bookKeysSnapshot() {
    const SqlResult result = co_await database_.execute(QStringLiteral("SELECT * FROM BookKey"));
    co_return library::bookKeyTable().readAll(result);
}

QCoro::Task<QList<Contents>> BooksDao::countContents() {
    SqlResult result = co_await database_.execute(QStringLiteral("SELECT * FROM contents"));
    co_return co_await decodeInBackground(std::move(result), library::contentsTable());
}

QCoro::Task<qint64> BooksDao::contentsCount() {
    const SqlResult result =
        co_await database_.execute(QStringLiteral("SELECT count(*) FROM contents"));
    co_return result.rowCount == 0 ? 0 : result.integer(0, 0);
}

QCoro::Task<> BooksDao::inse(Items item) {
    auto insert = library::itemsTable().insert(item);
    co_await database_.execute(insert.sql, insert.arguments);
}

QCoro::Task<> BooksDao::insertList(QList<Items> items) {
    if (items.isEmpty())
        co_return;
    co_await database_.batch(library::itemsTable().insertAll(items));
}

QCoro::Task<> BooksDao::insertBookKey(BookKey key) {
    auto insert = library::bookKeyTable().insert(key);
    co_await database_.execute(insert.sql, insert.arguments);
}

QCoro::Task<> BooksDao::insertAudio(AudiosModel audio) {
    auto insert = library::audiosModelTable().insert(audio);
    co_await database_.execute(insert.sql, insert.arguments);
}

QCoro::Task<> BooksDao::insertListContents(QList<Contents> contents) {
    if (contents.isEmpty())
        co_return;
    co_await database_.batch(library::contentsTable().insertAll(contents));
}

QCoro::Task<> BooksDao::insertAuthorsList(QList<Author> authors) {
    if (authors.isEmpty())
        co_return;
    co_await database_.batch(library::authorTable().insertAll(authors));
}

QCoro::Task<> BooksDao::deleteAll() {
    co_await database_.execute(QStringLiteral("Delete FROM items"));
}

QCoro::Task<> BooksDao::replaceAllItems(QList<Items> items) {
    QList<platform::SqlStatement> statements{{QStringLiteral("Delete FROM items"), {}}};
    statements += library::itemsTable().insertAll(items);
    co_await database_.batch(statements);
}

namespace {

// Whether every record has a stored row of its id equal to it.
template <class Record>
bool matchesStored(const QList<Record>& records, const platform::SqlResult& stored,
                   const RecordTable<Record>& table) {
    QList<Record> rows;
    try {
        rows = table.readAll(stored);
    } catch (const ParseError&) {
        return false; // a damaged row: write it anew
    }
    QHash<qint64, const Record*> byId;
    byId.reserve(rows.size());
    for (const Record& row : rows)
        byId.insert(row.id.value_or(-1), &row);
    return std::all_of(records.begin(), records.end(), [&](const Record& record) {
        const Record* row = record.id ? byId.value(*record.id) : nullptr;
        return row && *row == record;
    });
}

bool sameCell(const platform::SqlResult& first, qsizetype firstRow, qsizetype firstColumn,
              const platform::SqlResult& second, qsizetype secondRow, qsizetype secondColumn) {
    using Type = platform::SqlResult::Type;
    const Type type = first.type(firstRow, firstColumn);
    if (type != second.type(secondRow, secondColumn))
        return false;
    switch (type) {
    case Type::Null:
        return true;
    case Type::Integer:
        return first.integer(firstRow, firstColumn) == second.integer(secondRow, secondColumn);
    case Type::Real:
        return first.real(firstRow, firstColumn) == second.real(secondRow, secondColumn);
    case Type::Text:
    case Type::Blob:
        break;
    }
    return first.bytesAt(firstRow, firstColumn) == second.bytesAt(secondRow, secondColumn);
}

// The name of the column that says whether a stored row holds a value in a column no page has.
QString otherColumnsSetName() {
    return QStringLiteral("zelvoOtherColumnsSet");
}

// The columns some page holds, in the table's order.
QStringList columnsOfPages(const QList<platform::SqlResult>& pages, const QStringList& table) {
    QStringList held;
    for (const QString& column : table) {
        const bool inSomePage = std::any_of(pages.begin(), pages.end(), [&](const auto& page) {
            return page.columns.contains(column);
        });
        if (inSomePage)
            held.append(column);
    }
    return held;
}

// Reads the stored catalogue only as far as the pages can differ from it: the columns they
// hold, and for the others only whether any of them holds a value. Reading every column would
// keep a cell for each of them in each of tens of thousands of rows.
QString storedItemsSql(const QList<platform::SqlResult>& pages) {
    const QStringList table = library::itemsTable().columnNames();
    const QStringList held = columnsOfPages(pages, table);
    QStringList selected;
    QStringList othersSet;
    for (const QString& column : table) {
        const QString quoted = QLatin1Char('`') + column + QLatin1Char('`');
        if (held.contains(column))
            selected.append(quoted);
        else
            othersSet.append(quoted + QStringLiteral(" IS NOT NULL"));
    }
    if (!othersSet.isEmpty())
        selected.append(QStringLiteral("(%1) AS %2")
                            .arg(othersSet.join(QStringLiteral(" OR ")), otherColumnsSetName()));
    return QStringLiteral("SELECT %1 FROM items").arg(selected.join(QStringLiteral(", ")));
}

// Whether every row of the pages has a stored row of its id holding exactly the same values, and
// nothing else is stored. A column a page does not hold counts as NULL in its rows. A stored
// value of another type, even one a record would read the same, counts as a difference: the rows
// are then written anew.
bool rowsMatchStored(const QList<platform::SqlResult>& pages, const platform::SqlResult& stored) {
    qsizetype count = 0;
    for (const platform::SqlResult& page : pages)
        count += page.rowCount;
    if (count != stored.rowCount)
        return false;
    const qsizetype storedId = stored.lastColumnIndex(QStringLiteral("id"));
    if (storedId < 0)
        return count == 0;
    const qsizetype othersSet = stored.lastColumnIndex(otherColumnsSetName());
    QHash<qint64, qsizetype> storedRowOf;
    storedRowOf.reserve(stored.rowCount);
    for (qsizetype row = 0; row < stored.rowCount; ++row) {
        if (othersSet >= 0 && stored.integer(row, othersSet) != 0)
            return false;
        if (stored.type(row, storedId) == platform::SqlResult::Type::Integer)
            storedRowOf.insert(stored.integer(row, storedId), row);
    }
    for (const platform::SqlResult& page : pages) {
        if (page.rowCount == 0)
            continue;
        // For each stored column but the flag, the page's column of its name, or -1.
        QList<qsizetype> pageColumns;
        for (const QString& column : stored.columns)
            pageColumns.append(column == otherColumnsSetName() ? -2 : page.lastColumnIndex(column));
        for (const QString& column : page.columns) {
            if (stored.lastColumnIndex(column) < 0)
                return false;
        }
        const qsizetype id = page.lastColumnIndex(QStringLiteral("id"));
        if (id < 0)
            return false;
        for (qsizetype row = 0; row < page.rowCount; ++row) {
            if (page.type(row, id) != platform::SqlResult::Type::Integer)
                return false;
            const qsizetype storedRow = storedRowOf.value(page.integer(row, id), -1);
            if (storedRow < 0)
                return false;
            for (qsizetype column = 0; column < stored.columns.size(); ++column) {
                const qsizetype pageColumn = pageColumns[column];
                if (pageColumn == -2)
                    continue;
                const bool same = pageColumn < 0
                                      ? stored.isNull(storedRow, column)
                                      : sameCell(page, row, pageColumn, stored, storedRow, column);
                if (!same)
                    return false;
            }
        }
    }
    return true;
}

// The stored rows of a page's ids, read through the page's columns and the flag for the
// others; nothing when the page cannot be stored as it is (a column the table lacks, or a row
// without an integer id). Ids close together are read as their range, a walk along the table,
// which holds at most twice the page's rows; others one by one.
std::optional<QString> storedRowsOfPageSql(const platform::SqlResult& page) {
    const QStringList table = library::itemsTable().columnNames();
    const qsizetype idColumn = page.lastColumnIndex(QStringLiteral("id"));
    if (idColumn < 0)
        return std::nullopt;
    QStringList selected;
    for (const QString& column : page.columns) {
        if (!table.contains(column))
            return std::nullopt;
        selected.append(QLatin1Char('`') + column + QLatin1Char('`'));
    }
    QStringList othersSet;
    for (const QString& column : table) {
        if (!page.columns.contains(column))
            othersSet.append(QLatin1Char('`') + column + QStringLiteral("` IS NOT NULL"));
    }
    if (!othersSet.isEmpty())
        selected.append(QStringLiteral("(%1) AS %2")
                            .arg(othersSet.join(QStringLiteral(" OR ")), otherColumnsSetName()));
    const QString select =
        QStringLiteral("SELECT %1 FROM items WHERE id ").arg(selected.join(QStringLiteral(", ")));
    std::vector<qint64> ids;
    ids.reserve(std::size_t(page.rowCount));
    for (qsizetype row = 0; row < page.rowCount; ++row) {
        if (page.type(row, idColumn) != platform::SqlResult::Type::Integer)
            return std::nullopt;
        ids.push_back(page.integer(row, idColumn));
    }
    const auto [lowest, highest] = std::minmax_element(ids.begin(), ids.end());
    if (!ids.empty() && quint64(*highest) - quint64(*lowest) < quint64(2 * ids.size()))
        return select + QStringLiteral("BETWEEN %1 AND %2").arg(*lowest).arg(*highest);
    QStringList listed;
    listed.reserve(page.rowCount);
    for (const qint64 id : ids)
        listed.append(QString::number(id));
    return select + QStringLiteral("IN (%1)").arg(listed.join(QLatin1Char(',')));
}

// The ids of the page's rows when each is stored with exactly its values (a column the page does
// not hold is NULL in its rows), or nothing. `stored` holds the page's columns in its order, then
// the flag when the page leaves columns out; it may hold rows of other ids too (of a range), and
// a value in another column of any of them counts as a difference.
std::optional<std::vector<qint64>> idsStoredAsTheyAre(const platform::SqlResult& page,
                                                      const platform::SqlResult& stored) {
    const qsizetype idColumn = page.lastColumnIndex(QStringLiteral("id"));
    const qsizetype storedId = stored.lastColumnIndex(QStringLiteral("id"));
    const qsizetype othersSet = stored.lastColumnIndex(otherColumnsSetName());
    QHash<qint64, qsizetype> storedRowOf;
    storedRowOf.reserve(stored.rowCount);
    for (qsizetype row = 0; row < stored.rowCount; ++row) {
        if (othersSet >= 0 && stored.integer(row, othersSet) != 0)
            return std::nullopt;
        storedRowOf.insert(stored.integer(row, storedId), row);
    }
    std::vector<qint64> ids;
    ids.reserve(std::size_t(page.rowCount));
    for (qsizetype row = 0; row < page.rowCount; ++row) {
        const qint64 id = page.integer(row, idColumn);
        const qsizetype storedRow = storedRowOf.value(id, -1);
        if (storedRow < 0)
            return std::nullopt;
        for (qsizetype column = 0; column < page.columns.size(); ++column) {
            if (!sameCell(page, row, column, stored, storedRow, column))
                return std::nullopt;
        }
        ids.push_back(id);
    }
    return ids;
}

// The statements of a refill, leaving out the tables whose stored rows already say the same.
// `itemsUnchanged`: what comparing a page at a time found, when it was conclusive; otherwise
// the pages are compared with `storedItems`, the whole stored catalogue.
QList<platform::SqlStatement> refillStatements(const CatalogueRefill& refill,
                                               std::optional<bool> itemsUnchanged,
                                               const platform::SqlResult& storedItems,
                                               const platform::SqlResult& storedAuthors) {
    QList<platform::SqlStatement> statements;
    const bool unchanged =
        itemsUnchanged ? *itemsUnchanged : rowsMatchStored(refill.items, storedItems);
    if (!unchanged) {
        statements.append({QStringLiteral("Delete FROM items"), {}});
        for (const platform::SqlResult& page : refill.items) {
            if (page.rowCount > 0)
                statements.append(library::itemsTable().insertRows(page));
        }
    }
    if (refill.contents) {
        statements.append({QStringLiteral("Delete FROM contents"), {}});
        for (const platform::SqlResult& page : *refill.contents) {
            if (page.rowCount > 0)
                statements.append(library::contentsTable().insertRows(page));
        }
    }
    if (refill.authors && !matchesStored(*refill.authors, storedAuthors, library::authorTable()))
        statements += library::authorTable().insertAll(*refill.authors);
    return statements;
}

} // namespace

QCoro::Task<> BooksDao::compareWithStored(platform::SqlResult page,
                                          std::shared_ptr<StoredItemsComparison> comparison) {
    const std::optional<QString> sql = storedRowsOfPageSql(page);
    if (!sql) {
        comparison->addDifferingRows(page.rowCount);
        co_return;
    }
    QPointer<AppDatabase> open(&database_);
    platform::SqlResult stored;
    try {
        auto reading = database_.execute(*sql);
        stored = co_await std::move(reading);
    } catch (const std::exception& error) {
        qCWarning(logLibrary) << "Could not read the stored catalogue to compare:" << error.what();
        comparison->failed();
        co_return;
    }
    if (!open) {
        comparison->failed();
        co_return;
    }
    const qsizetype rows = page.rowCount;
    auto comparing =
        QtConcurrent::run(&AppContext::current().workerPool(),
                          [page = std::move(page), stored = std::move(stored)]() mutable {
                              std::optional<std::vector<qint64>> ids =
                                  idsStoredAsTheyAre(page, stored);
                              // The stored rows go here, off the user-interface thread.
                              page = platform::SqlResult();
                              stored = platform::SqlResult();
                              return ids;
                          });
    const std::optional<std::vector<qint64>> ids = co_await comparing;
    if (ids)
        comparison->addMatchingRows(*ids);
    else
        comparison->addDifferingRows(rows);
}

// Reading the stored catalogue whole would hold a second catalogue of tens of thousands of rows
// beside the fetched one; a page's stored rows at a time hold a few thousand.
QCoro::Task<std::optional<bool>> BooksDao::itemsUnchanged(QList<platform::SqlResult> pages) {
    QPointer<AppDatabase> open(&database_);
    auto comparison = std::make_shared<StoredItemsComparison>(database_.changeListener());
    qsizetype titles = 0;
    for (const platform::SqlResult& page : pages) {
        titles += page.rowCount;
        if (comparison->foundADifference() || !open)
            continue;
        auto comparing = compareWithStored(page, comparison);
        co_await std::move(comparing);
    }
    if (!open || !comparison->isConclusive(titles))
        co_return std::nullopt;
    if (comparison->foundADifference())
        co_return false;
    auto counting = database_.execute(QStringLiteral("SELECT count(*) FROM items"));
    const platform::SqlResult stored = co_await std::move(counting);
    if (!comparison->isConclusive(titles))
        co_return std::nullopt;
    const qint64 storedRows = stored.integer(0, 0);
    const bool everyStoredRowMatched =
        storedRows == titles && storedRows == comparison->distinctMatchingIds();
    co_return everyStoredRowMatched;
}

QCoro::Task<bool> BooksDao::refillCatalogue(CatalogueRefill refill) {
    // The database, and this access object with it, may close while the rows are on their way.
    QPointer<AppDatabase> open(&database_);
    const auto closed = [] {
        return platform::SqlError(QStringLiteral("The library database closed during a refill"));
    };
    auto comparing = itemsUnchanged(refill.items);
    const std::optional<bool> unchanged = co_await std::move(comparing);
    if (!open)
        throw closed();
    platform::SqlResult storedItems;
    if (!unchanged) {
        auto readingItems = database_.execute(storedItemsSql(refill.items));
        storedItems = co_await std::move(readingItems);
        if (!open)
            throw closed();
    }
    platform::SqlResult storedAuthors;
    if (refill.authors) {
        auto readingAuthors = database_.execute(QStringLiteral("SELECT * FROM author"));
        storedAuthors = co_await std::move(readingAuthors);
        if (!open)
            throw closed();
    }
    auto planning = QtConcurrent::run(
        &AppContext::current().workerPool(),
        [refill = std::move(refill), unchanged, storedItems = std::move(storedItems),
         storedAuthors = std::move(storedAuthors)]() mutable {
            QList<platform::SqlStatement> statements =
                refillStatements(refill, unchanged, storedItems, storedAuthors);
            // The records and rows go here, off the user-interface thread.
            refill = CatalogueRefill();
            storedItems = platform::SqlResult();
            storedAuthors = platform::SqlResult();
            return statements;
        });
    QList<platform::SqlStatement> statements = co_await planning;
    // Only this list holds the statements now, so the database thread frees them.
    planning = QFuture<QList<platform::SqlStatement>>();
    if (statements.isEmpty())
        co_return false;
    if (!open)
        throw closed();
    co_await database_.batch(std::move(statements));
    co_return true;
}

QCoro::Task<> BooksDao::deleteAllContents() {
    co_await database_.execute(QStringLiteral("Delete FROM contents"));
}

QCoro::Task<> BooksDao::deleteAudio(qint64 id) {
    const QVariantList arguments{id};
    co_await database_.execute(QStringLiteral("Delete FROM AudiosModel WHERE id = ?1"), arguments);
}

} // namespace zelvo
