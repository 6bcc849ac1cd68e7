/*
 * Keeps the section page's state, fed by numbered load and search runs. load and search both start
 * listening on their first call and then start a detached run wrapped by counted, which keeps the
 * loading flag. Each run reads both lists through readLists, sorted by the stored order. emitState
 * then keeps only the state of the highest-numbered request that has finished. The object may go
 * while a run is suspended, so every run checks a QPointer after each await before touching
 * members.
 */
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

// An empty query keeps every item. Otherwise one TitleSearch is built for the query and each item
// is tested against it, and the kept items stay in list order.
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
    // Requests are numbered before they start, so a higher number always means a later request,
    // whatever order the runs finish in.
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
    // Only the step from zero runs to one emits true. A second run that starts while one is under
    // way emits nothing.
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

// The connections are made once, on the first load or search. Without this guard every call would
// add another connection, and each later change would start several loads.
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

QCoro::Task<QavmirimBloc::Lists> QavmirimBloc::readLists() {
    QPointer<QavmirimBloc> self(this);
    Lists lists;
    // The library object is fetched once and cached in dao_. If this object went away meanwhile,
    // both lists come back unset.
    if (!dao_) {
        BooksDao* dao = co_await DbSingleton::instance().getDb();
        if (!self)
            co_return lists;
        dao_ = dao;
    }
    BooksDao* dao = dao_;
    // Without a library both lists stay unset and the sort keeps its default, so the page shows
    // nothing read rather than empty lists.
    if (!dao)
        co_return lists;
    QList<Items> books = co_await dao->getQavmirimBooks();
    QList<Items> audiobooks = co_await dao->getQavmirimAudios();
    PreferencesStore* preferences = nullptr;
    // If the preferences cannot be had, the failure is only logged and storedSort is given a null
    // store.
    try {
        preferences = co_await PreferencesStore::obtain();
    } catch (const std::exception& error) {
        qCWarning(logSection) << "The section lists keep the newest first:" << error.what();
    }
    lists.sort = AppSettingsNotifier::storedSort(preferences);
    lists.books = std::move(
        BookListExtensions::sorting(books, lists.sort, BookListExtensions::interfaceCollation()));
    lists.audiobooks = std::move(BookListExtensions::sorting(
        audiobooks, lists.sort, BookListExtensions::interfaceCollation()));
    co_return lists;
}

QCoro::Task<> QavmirimBloc::runLoad(int request) {
    QPointer<QavmirimBloc> self(this);
    Lists lists = co_await readLists();
    if (!self)
        co_return;
    // A load leaves `all` unset and `isSearch` false.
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
    // The combined list holds the books first and then the audiobooks. An unset list adds nothing
    // to it.
    QList<Items> all = lists.books.value_or(QList<Items>());
    all.append(lists.audiobooks.value_or(QList<Items>()));
    BookListExtensions::sorting(all, lists.sort, BookListExtensions::interfaceCollation());
    const QString lowerQuery = query.toLower();
    QavmirimState state;
    // An empty query still fills `all`, with every work, but does not count as a search.
    state.isSearch = !query.isEmpty();
    if (lists.books)
        state.books = matching(*lists.books, lowerQuery);
    if (lists.audiobooks)
        state.audiobooks = matching(*lists.audiobooks, lowerQuery);
    state.all = matching(all, lowerQuery);
    emitState(std::move(state), request);
}

void QavmirimBloc::emitState(QavmirimState state, int request) {
    // Example: requests 1 and 2 both start, and 2 finishes first, so shownRequest_ becomes 2. When
    // 1 finishes later, 1 > 2 fails and state_ keeps request 2's state. stateChanged is still
    // emitted, carrying that unchanged state.
    if (request > shownRequest_) {
        shownRequest_ = request;
        state_ = std::move(state);
    }
    Q_EMIT stateChanged(state_);
}

} // namespace zelvo
