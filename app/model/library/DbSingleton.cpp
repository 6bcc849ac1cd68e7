#include "DbSingleton.h"

#include "AppDatabase.h"
#include "BookKeysObservable.h"
#include "BooksDao.h"
#include "ChangeNotifier.h"
#include "ConfigDao.h"

#include <QCoroSignal>
#include <QPointer>

namespace zelvo {

DbSingleton* DbSingleton::_singleton = nullptr;

DbSingleton::DbSingleton() : changes_(new ChangeNotifier(this)) {}

DbSingleton& DbSingleton::instance() {
    if (!_singleton)
        _singleton = new DbSingleton();
    return *_singleton;
}

void DbSingleton::resetForTesting() {
    delete _singleton;
    _singleton = nullptr;
}

QCoro::Task<> DbSingleton::ensureOpen() {
    if (database_)
        co_return;
    if (opening_) {
        co_await qCoro(this, &DbSingleton::openingEnded);
        if (database_)
            co_return;
        if (openingFailure_)
            std::rethrow_exception(openingFailure_);
        // Another opening began before this caller resumed: share that one instead.
        co_await ensureOpen();
        co_return;
    }
    opening_ = true;
    openingFailure_ = nullptr;
    try {
        std::unique_ptr<AppDatabase> opened = co_await AppDatabase::build();
        database_ = opened.release();
        database_->setParent(this);
    } catch (...) {
        openingFailure_ = std::current_exception();
    }
    opening_ = false;
    emit openingEnded();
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

QCoro::Task<> DbSingleton::init() {
    co_await ensureOpen();
    takeAccessObjects();
    if (listening_)
        co_return;
    listening_ = true;
    BookKeysObservable* observable = booksDao_->getBookKeys(this);
    connect(observable, &BookKeysObservable::delivered, this, &DbSingleton::replaceKeys);
    observable->listen();
}

QCoro::Task<BooksDao*> DbSingleton::getDb() {
    co_await ensureOpen();
    takeAccessObjects();
    co_return booksDao_;
}

QCoro::Task<> DbSingleton::insertItem(Items item) {
    if (booksDao_)
        co_await booksDao_->inse(std::move(item));
    changes_->notify();
}

QCoro::Task<> DbSingleton::insertConfig(BookConfig config) {
    if (configDao_)
        co_await configDao_->insertConfig(config);
    changes_->notify();
}

QCoro::Task<> DbSingleton::insertBookKey(BookKey key) {
    co_await ensureOpen();
    if (!booksDao_)
        booksDao_ = &database_->booksDao();
    // Neither is awaited: the SQL layer runs them in issue order, so the refresh sees the
    // insert, and a failure of either leaves `keys` as it was.
    [](BooksDao* dao, BookKey key) -> QCoro::Task<> {
        try {
            co_await dao->insertBookKey(std::move(key));
        } catch (const std::exception& error) {
            qWarning("Storing a download record failed: %s", error.what());
        }
    }(booksDao_, std::move(key));
    refreshKeys();
}

QCoro::Task<> DbSingleton::refreshKeys() {
    if (!booksDao_)
        co_return;
    QPointer<DbSingleton> self(this);
    try {
        const QList<BookKey> keys = co_await booksDao_->getAllKeysFuture();
        if (self)
            replaceKeys(keys);
    } catch (const std::exception& error) {
        qWarning("Reading the download records failed: %s", error.what());
    }
}

} // namespace zelvo
