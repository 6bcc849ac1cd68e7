#pragma once

#include "base/Completion.h"
#include "records/BookConfig.h"
#include "records/BookKey.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <exception>

namespace zelvo {

class AppDatabase;
class BooksDao;
class DatabaseChanges;
class ConfigDao;

// The single access point to the library database. It opens the database once (concurrent
// first callers share that opening), hands out the access objects, keeps the download records
// in memory for synchronous "is it downloaded" tests and passes on the tables each write touched,
// so listeners can follow the library before it is open. Until the database is open the access
// objects are null.
class DbSingleton : public QObject {
    Q_OBJECT
public:
    static DbSingleton& instance();
    ~DbSingleton() override;

    // Opens the database, then follows the download records into `keys`. Started without
    // waiting at start-up; returns once listening has begun.
    QCoro::Task<> init();
    // The catalogue access object, opening the database first when needed.
    QCoro::Task<BooksDao*> getDb();
    // Store through the open database, which publishes the tables written. Without an open
    // database they store nothing and fail with platform::SqlError (also logged).
    QCoro::Task<> insertItem(Items item);
    QCoro::Task<> insertConfig(BookConfig config);
    // Issues the insert and a refresh of `keys` without waiting for either.
    QCoro::Task<> insertBookKey(BookKey key);
    // Replaces `keys` with every stored download record; nothing without an open database.
    QCoro::Task<> refreshKeys();

    AppDatabase* database() const { return database_; }
    BooksDao* booksDao() const { return booksDao_; }
    ConfigDao* configDao() const { return configDao_; }
    const QList<BookKey>& keys() const { return keys_; }
    // The tables of every completed write of the library database, from its opening on.
    DatabaseChanges& tableChanges() const { return *tableChanges_; }

signals:
    void keysChanged();

private:
    friend class AppContext;
    DbSingleton();
    QCoro::Task<> ensureOpen();
    void takeAccessObjects();
    void requireOpen(const char* what);
    void replaceKeys(const QList<BookKey>& keys);

    AppDatabase* database_ = nullptr;
    BooksDao* booksDao_ = nullptr;
    ConfigDao* configDao_ = nullptr;
    QList<BookKey> keys_;
    DatabaseChanges* tableChanges_;
    // The opening under way, which later callers wait for.
    std::unique_ptr<Completion> opening_;
    std::exception_ptr openingFailure_;
    bool listening_ = false;
};

} // namespace zelvo
