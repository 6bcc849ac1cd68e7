#include "QavmirimBloc.h"

#include "SectionLogging.h"
#include "base/StartDetached.h"
#include "catalogue/BookListExtensions.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/PreferencesStore.h"

namespace zelvo {

namespace {

QList<Items> matching(const QList<Items>& items, const QString& lowerQuery) {
    if (lowerQuery.isEmpty())
        return items;
    QList<Items> kept;
    TitleSearch search(lowerQuery);
    for (const Items& item : items) {
        if (item.searchContains(search))
            kept.append(item);
    }
    return kept;
}

} // namespace

QavmirimBloc::QavmirimBloc(NetworkBloc* network, QObject* parent)
    : QObject(parent), network_(network) {}

void QavmirimBloc::load() {
    listenOnce();
    startDetached(counted(runLoad(++requests_)),
                  {logSection(), QStringLiteral("Reading the section's works")});
}

void QavmirimBloc::search(const QString& query) {
    listenOnce();
    startDetached(counted(runSearch(query, ++requests_)),
                  {logSection(), QStringLiteral("Searching the section")});
}

QCoro::Task<> QavmirimBloc::counted(QCoro::Task<> run) {
    QPointer<QavmirimBloc> self(this);
    if (runsUnderWay_++ == 0)
        Q_EMIT loadingChanged(true);
    try {
        co_await run;
    } catch (...) {
        if (self)
            self->finishedRun();
        throw;
    }
    if (self)
        self->finishedRun();
}

void QavmirimBloc::finishedRun() {
    if (--runsUnderWay_ == 0)
        Q_EMIT loadingChanged(false);
}

void QavmirimBloc::listenOnce() {
    if (listening_)
        return;
    listening_ = true;
    if (network_)
        connect(network_, &NetworkBloc::catalogueSynchronised, this, &QavmirimBloc::load);
    DbSingleton::instance().tableChanges().follow(this, DatabaseChanges::titleTables(),
                                                  [this] { load(); });
    connect(&AppSettingsNotifier::instance(), &AppSettingsNotifier::sortChanged, this,
            &QavmirimBloc::load);
}

QCoro::Task<BooksDao*> QavmirimBloc::library() {
    QPointer<QavmirimBloc> self(this);
    if (!dao_) {
        BooksDao* dao = co_await DbSingleton::instance().getDb();
        if (!self)
            co_return nullptr;
        dao_ = dao;
    }
    BooksDao* dao = dao_;
    co_return dao;
}

QCoro::Task<Sort> QavmirimBloc::storedSort() {
    PreferencesStore* preferences = nullptr;
    try {
        preferences = co_await PreferencesStore::obtain();
    } catch (const std::exception& error) {
        qCWarning(logSection) << "The section lists keep the newest first:" << error.what();
    }
    co_return AppSettingsNotifier::storedSort(preferences);
}

QCoro::Task<QavmirimBloc::Lists> QavmirimBloc::readLists() {
    QPointer<QavmirimBloc> self(this);
    Lists lists;
    BooksDao* dao = co_await library();
    if (!self || !dao)
        co_return lists;
    QList<Items> books = co_await dao->getQavmirimBooks();
    QList<Items> audiobooks = co_await dao->getQavmirimAudios();
    lists.sort = co_await storedSort();
    lists.books = std::move(
        BookListExtensions::sorting(books, lists.sort, BookListExtensions::interfaceCollation()));
    lists.audiobooks = std::move(BookListExtensions::sorting(
        audiobooks, lists.sort, BookListExtensions::interfaceCollation()));
    co_return lists;
}

QCoro::Task<std::optional<QavmirimBloc::Lists>> QavmirimBloc::readFirstRows() {
    QPointer<QavmirimBloc> self(this);
    const Sort sort = co_await storedSort();
    if (!self || sort != Sort::updated)
        co_return std::nullopt;
    BooksDao* dao = co_await library();
    if (!self || !dao)
        co_return std::nullopt;
    Lists lists;
    lists.sort = sort;
    try {
        QList<Items> books = co_await dao->getFirstQavmirimBooks(firstRowCount);
        QList<Items> audiobooks = co_await dao->getFirstQavmirimAudios(firstRowCount);
        const QLocale collation = BookListExtensions::interfaceCollation();
        lists.books = std::move(BookListExtensions::sorting(books, sort, collation));
        lists.audiobooks = std::move(BookListExtensions::sorting(audiobooks, sort, collation));
    } catch (const std::exception& error) {
        // The whole lists follow, or their own failure is reported.
        qCWarning(logSection) << "Reading the first rows of the section's works failed:"
                              << error.what();
        co_return std::nullopt;
    }
    co_return lists;
}

QCoro::Task<> QavmirimBloc::runLoad(int request) {
    QPointer<QavmirimBloc> self(this);
    if (!firstRowsRead_) {
        // Nothing is shown yet: the strips show their first screenful while the whole lists
        // are read. Lists shorter than that are whole already.
        firstRowsRead_ = true;
        std::optional<Lists> first = co_await readFirstRows();
        if (!self)
            co_return;
        if (first) {
            const bool whole =
                first->books->size() < firstRowCount && first->audiobooks->size() < firstRowCount;
            QavmirimState state;
            state.books = std::move(first->books);
            state.audiobooks = std::move(first->audiobooks);
            emitState(std::move(state), request);
            if (whole)
                co_return;
        }
    }
    Lists lists = co_await readLists();
    if (!self)
        co_return;
    QavmirimState state;
    state.books = std::move(lists.books);
    state.audiobooks = std::move(lists.audiobooks);
    emitState(std::move(state), request);
}

QCoro::Task<> QavmirimBloc::runSearch(QString query, int request) {
    QPointer<QavmirimBloc> self(this);
    Lists lists = co_await readLists();
    if (!self)
        co_return;
    QList<Items> all = lists.books.value_or(QList<Items>());
    all.append(lists.audiobooks.value_or(QList<Items>()));
    BookListExtensions::sorting(all, lists.sort, BookListExtensions::interfaceCollation());
    const QString lowerQuery = query.toLower();
    QavmirimState state;
    state.isSearch = !query.isEmpty();
    if (lists.books)
        state.books = matching(*lists.books, lowerQuery);
    if (lists.audiobooks)
        state.audiobooks = matching(*lists.audiobooks, lowerQuery);
    state.all = matching(all, lowerQuery);
    emitState(std::move(state), request);
}

void QavmirimBloc::emitState(QavmirimState state, int request) {
    // A load's first rows and then its whole lists come under the same request.
    if (request >= shownRequest_) {
        shownRequest_ = request;
        state_ = std::move(state);
    }
    Q_EMIT stateChanged(state_);
}

} // namespace zelvo
