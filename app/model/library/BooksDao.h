#pragma once

#include "CatalogueListCache.h"
#include "CatalogueRefill.h"
#include "records/AudiosModel.h"
#include "records/Author.h"
#include "records/BookKey.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

class QObject;

namespace zelvo {

class AppDatabase;
class BookKeysObservable;
class StoredItemsComparison;

// The catalogue access object of the library database. The list queries join the catalogue
// rows with their descriptive rows (titles missing from either table are in no list); every
// operation fails with the SQL layer's error, and a read fails on a wrongly typed column value.
// A listed title leaves unset what only `getBook` reads: the long texts, the thumbnail, the entry
// and release dates and the volume. Its statements run through the library database, which
// publishes what they wrote.
class BooksDao {
public:
    BooksDao(AppDatabase& database, CatalogueListCache& listCache);

    QCoro::Task<std::optional<Items>> getBook(qint64 id);
    // The listed titles among `ids` with their download records and stored state, in one query,
    // as listed; ids the library does not hold are left out.
    QCoro::Task<QList<Items>> getBooks(QList<qint64> ids);
    QCoro::Task<QList<Items>> getAllNotPurchased();
    // The first `rows` titles of `getAllNotPurchased`, in its order: what the shop shows first.
    QCoro::Task<QList<Items>> getFirstNotPurchased(int rows);
    QCoro::Task<QList<Items>> getDiscountedBooks();
    QCoro::Task<QList<Items>> getQavmirimAudios();
    QCoro::Task<QList<Items>> getQavmirimBooks();
    QCoro::Task<QList<Items>> getAllBooksPurchasedUpDesc();
    QCoro::Task<QList<Items>> getAllAudiosPurchasedUpDesc();
    QCoro::Task<QList<Items>> getQoravelAudio();
    QCoro::Task<QList<Items>> getQoravel();
    QCoro::Task<QList<Items>> getAllAudiosNOTPurchased();
    QCoro::Task<QList<Items>> getAllBooksNotPurchased();
    // The first rows of `getAllBooksNotPurchased`, in its order.
    QCoro::Task<QList<Items>> getFirstBooksNotPurchased(int rows);
    QCoro::Task<QList<Items>> getSaved();
    QCoro::Task<QList<Items>> getReadedBooks();
    // `pattern` is a LIKE pattern: ASCII case is ignored and "%" and "_" are wildcards.
    QCoro::Task<QList<Items>> getAuthorsBooks(QString pattern);
    QCoro::Task<QList<Author>> getAllAuthors();
    QCoro::Task<std::optional<AudiosModel>> getAudio(qint64 id);
    QCoro::Task<std::optional<BookKey>> getBookKey(qint64 bookId);
    QCoro::Task<QList<BookKey>> getAllKeysFuture();
    // The download records as an observable list, owned by `parent`; it queries once `listen`
    // is called and again after every write to BookKey.
    BookKeysObservable* getBookKeys(QObject* parent);
    QCoro::Task<QList<BookKey>> bookKeysSnapshot();
    QCoro::Task<QList<Contents>> countContents();
    // The number of stored descriptions, without reading them.
    QCoro::Task<qint64> contentsCount();

    // Inserts replace the whole row of the record's key; list inserts run as one transaction.
    QCoro::Task<> inse(Items item);
    QCoro::Task<> insertList(QList<Items> items);
    QCoro::Task<> insertBookKey(BookKey key);
    QCoro::Task<> insertAudio(AudiosModel audio);
    QCoro::Task<> insertListContents(QList<Contents> contents);
    QCoro::Task<> insertAuthorsList(QList<Author> authors);
    QCoro::Task<> deleteAll();
    // Empties the Items table and fills it with `items` in one transaction: when the fill
    // fails, the previous rows stay.
    QCoro::Task<> replaceAllItems(QList<Items> items);
    // Writes a synchronisation's answers in one transaction, leaving out the catalogue and the
    // authors when the stored rows already say the same; answers whether it wrote anything. The
    // comparison and the statements are made, and the records freed, off the user-interface
    // thread. When the write fails nothing of it stays.
    QCoro::Task<bool> refillCatalogue(CatalogueRefill refill);
    QCoro::Task<> deleteAllContents();
    QCoro::Task<> deleteAudio(qint64 id);

private:
    QCoro::Task<QList<Items>> itemsQuery(QString sql, QVariantList arguments = {});
    // The kept answer with its stale titles read again, or nothing when the whole query must
    // run (a title enters the list, or the query lists first rows only).
    QCoro::Task<std::optional<QList<Items>>> titlesReadAgain(QString sql, QVariantList arguments,
                                                             CatalogueListCache::Kept kept);

    // Whether the catalogue's pages hold exactly the stored catalogue, compared a page at a time
    // with the stored rows of its ids; nothing when a read failed or the catalogue table was
    // written meanwhile.
    QCoro::Task<std::optional<bool>> itemsUnchanged(QList<platform::SqlResult> pages);
    // Reads the stored rows of the page's ids, compares them with the page off the
    // user-interface thread and notes what it found in `comparison`. A failure is logged and
    // noted.
    QCoro::Task<> compareWithStored(platform::SqlResult page,
                                    std::shared_ptr<StoredItemsComparison> comparison);

    AppDatabase& database_;
    CatalogueListCache& listCache_;
};

} // namespace zelvo
