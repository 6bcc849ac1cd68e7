#include "BooksDao.h"

#include "BackgroundDecoding.h"
#include "BookKeysObservable.h"
#include "CatalogueListCache.h"
#include "DatabaseChanges.h"
#include "LibraryTables.h"
#include "platform/SqlDatabasePlugin.h"

namespace zelvo {

using platform::SqlResult;

BooksDao::BooksDao(platform::SqlDatabasePlugin& sql, int database, DatabaseChanges& changes,
                   CatalogueListCache& listCache)
    : sql_(sql), database_(database), changes_(changes), listCache_(listCache) {}

QCoro::Task<QList<Items>> BooksDao::itemsQuery(QString sql, QVariantList arguments) {
    if (auto answer = listCache_.find(sql, arguments))
        co_return std::move(*answer);
    const quint64 revision = listCache_.revision();
    SqlResult result = co_await sql_.execute(database_, sql, arguments);
    QList<Items> items = co_await decodeInBackground(std::move(result), library::itemsTable());
    listCache_.store(sql, arguments, revision, items);
    co_return items;
}

QCoro::Task<std::optional<Items>> BooksDao::getBook(qint64 id) {
    const QVariantList arguments{id};
    const SqlResult result = co_await sql_.execute(
        database_,
        QStringLiteral("SELECT * FROM items Inner join contents on items.id = contents.id Left "
                       "Join BookKey on items.id = bookKey.bookId Left Join BookConfig on "
                       "items.id = bookConfig.bookId WHERE items.id = ?1"),
        arguments);
    co_return library::itemsTable().readFirst(result);
}

QCoro::Task<QList<Items>> BooksDao::getAllNotPurchased() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId WHERE purchased=0 and contents.lang != 'qq' or purchased=0 and "
        "iscampaign = 0 and contents.lang != 'qq' ORDER BY updated DESC"));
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

QCoro::Task<QList<Items>> BooksDao::getAllBooksNotPurchased() {
    return itemsQuery(QStringLiteral(
        "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
        "items.id = bookKey.bookId WHERE contents.mtype = 'book' AND purchased=0 and "
        "contents.lang != 'qq' ORDER BY updated DESC"));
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
    const SqlResult result =
        co_await sql_.execute(database_, QStringLiteral("SELECT * FROM author"));
    co_return library::authorTable().readAll(result);
}

QCoro::Task<std::optional<AudiosModel>> BooksDao::getAudio(qint64 id) {
    const QVariantList arguments{id};
    const SqlResult result = co_await sql_.execute(
        database_, QStringLiteral("SELECT * FROM AudiosModel WHERE id = ?1"), arguments);
    co_return library::audiosModelTable().readFirst(result);
}

QCoro::Task<std::optional<BookKey>> BooksDao::getBookKey(qint64 bookId) {
    const QVariantList arguments{bookId};
    const SqlResult result = co_await sql_.execute(
        database_, QStringLiteral("SELECT * FROM BookKey WHERE bookId = ?1"), arguments);
    co_return library::bookKeyTable().readFirst(result);
}

QCoro::Task<QList<BookKey>> BooksDao::getAllKeysFuture() {
    const SqlResult result =
        co_await sql_.execute(database_, QStringLiteral("Select * from BookKey"));
    co_return library::bookKeyTable().readAll(result);
}

BookKeysObservable* BooksDao::getBookKeys(QObject* parent) {
    return new BookKeysObservable(*this, changes_, parent);
}

QCoro::Task<QList<BookKey>> BooksDao::bookKeysSnapshot() {
    const SqlResult result =
        co_await sql_.execute(database_, QStringLiteral("SELECT * FROM BookKey"));
    co_return library::bookKeyTable().readAll(result);
}

QCoro::Task<QList<Contents>> BooksDao::countContents() {
    SqlResult result = co_await sql_.execute(database_, QStringLiteral("SELECT * FROM contents"));
    co_return co_await decodeInBackground(std::move(result), library::contentsTable());
}

QCoro::Task<> BooksDao::inse(Items item) {
    listCache_.invalidate();
    auto insert = library::itemsTable().insert(item);
    co_await sql_.execute(database_, insert.sql, insert.arguments);
}

QCoro::Task<> BooksDao::insertList(QList<Items> items) {
    listCache_.invalidate();
    if (items.isEmpty())
        co_return;
    co_await sql_.batch(database_, library::itemsTable().insertAll(items));
}

QCoro::Task<> BooksDao::insertBookKey(BookKey key) {
    listCache_.invalidate();
    auto insert = library::bookKeyTable().insert(key);
    co_await sql_.execute(database_, insert.sql, insert.arguments);
    changes_.publish(QStringLiteral("BookKey"));
}

QCoro::Task<> BooksDao::insertAudio(AudiosModel audio) {
    listCache_.invalidate();
    auto insert = library::audiosModelTable().insert(audio);
    co_await sql_.execute(database_, insert.sql, insert.arguments);
}

QCoro::Task<> BooksDao::insertListContents(QList<Contents> contents) {
    listCache_.invalidate();
    if (contents.isEmpty())
        co_return;
    co_await sql_.batch(database_, library::contentsTable().insertAll(contents));
}

QCoro::Task<> BooksDao::insertAuthorsList(QList<Author> authors) {
    listCache_.invalidate();
    if (authors.isEmpty())
        co_return;
    co_await sql_.batch(database_, library::authorTable().insertAll(authors));
}

QCoro::Task<> BooksDao::deleteAll() {
    listCache_.invalidate();
    co_await sql_.execute(database_, QStringLiteral("Delete FROM items"));
}

QCoro::Task<> BooksDao::replaceAllItems(QList<Items> items) {
    listCache_.invalidate();
    QList<platform::SqlStatement> statements{{QStringLiteral("Delete FROM items"), {}}};
    statements += library::itemsTable().insertAll(items);
    co_await sql_.batch(database_, statements);
}

QCoro::Task<> BooksDao::deleteAllContents() {
    listCache_.invalidate();
    co_await sql_.execute(database_, QStringLiteral("Delete FROM contents"));
}

QCoro::Task<> BooksDao::deleteAudio(qint64 id) {
    listCache_.invalidate();
    const QVariantList arguments{id};
    co_await sql_.execute(database_, QStringLiteral("Delete FROM AudiosModel WHERE id = ?1"),
                          arguments);
}

} // namespace zelvo
