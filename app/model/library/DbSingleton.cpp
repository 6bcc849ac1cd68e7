/*
 * Opens the library database once behind a shared completion, caches its access objects and relays
 * the tables each write touches through its own DatabaseChanges, which exists from construction so
 * listeners can connect before the opening. init, getDb and insertBookKey await ensureOpen, while
 * insertItem and insertConfig go through requireOpen and need the database open already. The
 * download records are mirrored into keys_ by the observable that init starts and by refreshKeys
 * after each stored key.
 */
#include "DbSingleton.h"

#include "AppDatabase.h"
#include "BookKeysObservable.h"
#include "BooksDao.h"
#include "ConfigDao.h"
#include "DatabaseChanges.h"
#include "LibraryLogging.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/SqlError.h"

#include <QCoroFuture>
#include <QPointer>
#include <stdexcept>

namespace zelvo {

DbSingleton::DbSingleton() : tableChanges_(new DatabaseChanges(this)) {}

DbSingleton::~DbSingleton() = default;

DbSingleton& DbSingleton::instance() {
    return AppContext::current().service<DbSingleton>();
}

QCoro::Task<> DbSingleton::ensureOpen() {
    if (database_)
        co_return;
    // A second caller during an opening waits on its completion instead of building a second
    // database, then reads the outcome the first caller left.
    if (opening_) {
        QPointer<DbSingleton> self(this);
        QFuture<void> ended = opening_->waitable();
        co_await ended;
        if (!self)
            throw platform::SqlError(QStringLiteral("The library closed during its opening"));
        if (database_)
            co_return;
        if (openingFailure_)
            std::rethrow_exception(openingFailure_);
        // Another opening began before this caller resumed: share that one instead.
        co_await ensureOpen();
        co_return;
    }
    QPointer<DbSingleton> self(this);
    opening_ = std::make_unique<Completion>();
    // A failure is kept only for the waiters of this opening; with opening_ and database_ both
    // null afterwards, the next call tries again.
    openingFailure_ = nullptr;
    try {
        std::unique_ptr<AppDatabase> opened = co_await AppDatabase::build();
        if (!self)
            throw std::runtime_error("The library closed while its database was being opened");
        database_ = opened.release();
        // Parented to the singleton, so the database is destroyed with it.
        database_->setParent(this);
        connect(&database_->changeListener(), &DatabaseChanges::rowsChanged, tableChanges_,
                [relay = tableChanges_](const QSet<QString>& tables,
                                        const platform::ChangedRows& rows) {
                    relay->publish(tables, rows);
                });
    } catch (...) {
        // When the singleton is gone its members must not be touched, so the exception leaves
        // unrecorded.
        if (!self)
            throw;
        openingFailure_ = std::current_exception();
    }
    // Waiters resume later, on their own, and find the outcome in place.
    std::unique_ptr<Completion> ended = std::move(opening_);
    ended->complete();
    if (openingFailure_)
        std::rethrow_exception(openingFailure_);
}

void DbSingleton::takeAccessObjects() {
    if (!booksDao_)
        booksDao_ = &database_->booksDao();
    if (!configDao_)
        configDao_ = &database_->configDao();
}

void DbSingleton::replaceKeys(const QList<BookKey>& keys) {
    keys_ = keys;
    emit keysChanged();
}

// Each step after an await first makes sure the library still exists: the application may
// close while the database works.
QCoro::Task<> DbSingleton::init() {
    const QPointer<DbSingleton> self(this);
    co_await ensureOpen();
    if (!self)
        throw platform::SqlError(QStringLiteral("The library closed during its opening"));
    takeAccessObjects();
    // Repeated calls start only one observable.
    if (listening_)
        co_return;
    listening_ = true;
    BookKeysObservable* observable = booksDao_->getBookKeys(this);
    // Connected before listen, so a delivery made while listening starts still reaches
    // replaceKeys.
    connect(observable, &BookKeysObservable::delivered, this, &DbSingleton::replaceKeys);
    observable->listen();
}

QCoro::Task<BooksDao*> DbSingleton::getDb() {
    const QPointer<DbSingleton> self(this);
    co_await ensureOpen();
    if (!self)
        throw platform::SqlError(QStringLiteral("The library closed during its opening"));
    takeAccessObjects();
    co_return booksDao();
}

// Unlike ensureOpen this never opens the database, it only checks it: insertItem before the
// opening throws "Storing a title failed: the library database is not open".
void DbSingleton::requireOpen(const char* what) {
    if (database_) {
        takeAccessObjects();
        return;
    }
    const QString message =
        QStringLiteral("%1 failed: the library database is not open").arg(QLatin1String(what));
    qCWarning(logLibrary).noquote() << message;
    throw platform::SqlError(message);
}

QCoro::Task<> DbSingleton::insertItem(Items item) {
    requireOpen("Storing a title");
    co_await booksDao_->inse(std::move(item));
}

QCoro::Task<> DbSingleton::insertConfig(BookConfig config) {
    requireOpen("Storing the state of a title");
    co_await configDao_->insertConfig(config);
}

QCoro::Task<> DbSingleton::insertBookKey(BookKey key) {
    const QPointer<DbSingleton> self(this);
    co_await ensureOpen();
    if (!self)
        throw platform::SqlError(QStringLiteral("The library closed before a download record"));
    // Only the books access object is needed here, so configDao_ is left as it is.
    if (!booksDao_)
        booksDao_ = &database_->booksDao();
    // Neither is awaited: the SQL layer runs them in issue order, so the refresh sees the
    // insert, and a failure of either leaves `keys` as it was.
    startDetached(booksDao_->insertBookKey(std::move(key)),
                  {logLibrary(), QStringLiteral("Storing a download record")});
    startDetached(refreshKeys(), {logLibrary(), QStringLiteral("Reading the download records")});
}

QCoro::Task<> DbSingleton::refreshKeys() {
    if (!booksDao_)
        co_return;
    QPointer<DbSingleton> self(this);
    try {
        const QList<BookKey> keys = co_await booksDao_->getAllKeysFuture();
        // The read may end after the singleton is destroyed; its result is then dropped.
        if (self)
            replaceKeys(keys);
    } catch (const std::exception& error) {
        qCWarning(logLibrary) << "Reading the download records failed:" << error.what();
    }
}

} // namespace zelvo
