#include "NetworkBloc.h"

#include "ApiService.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "base/FreedMemory.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "settings/Preferences.h"

#include <QPointer>

namespace zelvo {

NetworkBloc::NetworkBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

NetworkBloc& NetworkBloc::instance() {
    return AppContext::current().service<NetworkBloc>();
}

void NetworkBloc::getAll() {
    startDetached(run(), {logNetwork(), QStringLiteral("Catalogue synchronisation")});
}

QCoro::Task<> NetworkBloc::run() {
    QPointer<NetworkBloc> self(this);
    ++running_;
    Q_EMIT progressChanged();
    bool failed = false;
    try {
        co_await synchronise();
    } catch (const std::exception& error) {
        qCWarning(logNetwork) << "Catalogue synchronisation failed:" << error.what();
        failed = true;
    }
    if (!self)
        co_return;
    --running_;
    lastFailed_ = failed;
    Q_EMIT progressChanged();
}

// The catalogue, the authors and the number of stored descriptions do not depend on each other
// and are asked for together; the descriptions follow once the catalogue shows it has grown,
// or at once when none are stored. Everything is written in one transaction at the end, and only
// when the library changed; the write names its tables on the library's change channel. When a
// later answer fails, what came before it is still written (the catalogue with its purchase
// state, and the descriptions when the authors failed) and the run fails.
QCoro::Task<> NetworkBloc::synchronise() {
    QPointer<NetworkBloc> self(this);
    if (!dao_) {
        BooksDao* dao = co_await DbSingleton::instance().getDb();
        if (!self)
            co_return;
        dao_ = dao;
    }
    BooksDao* dao = dao_;
    ApiService* api = api_;
    // The catalogue sets the stored sign-in on the client before the requests that go out beside
    // it; until the stored sign-in is read, none of them leaves.
    if (!Preferences::instance().isSignInKnown()) {
        co_await Preferences::instance().storedSignInRead();
        if (!self)
            co_return;
    }

    auto catalogue = api->getAllRows();
    auto authors = api->getAllAuthors();
    std::optional<QCoro::Task<QList<platform::SqlResult>>> descriptions;
    qint64 storedDescriptions = 0;
    if (dao) {
        auto counting = dao->contentsCount();
        storedDescriptions = co_await std::move(counting);
        if (!self)
            co_return;
        if (storedDescriptions == 0)
            descriptions.emplace(api->getAllContentRows());
    }

    QList<platform::SqlResult> media = co_await std::move(catalogue);
    if (!self)
        co_return;
    CatalogueRefill refill;
    refill.items = std::move(media);
    const bool grown = refill.titleCount() > storedDescriptions;
    if (grown && !descriptions)
        descriptions.emplace(api->getAllContentRows());

    std::exception_ptr failure;
    try {
        if (grown) {
            QList<platform::SqlResult> fetched = co_await std::move(*descriptions);
            refill.contents = std::move(fetched);
        }
        Authors fetchedAuthors = co_await std::move(authors);
        refill.authors = std::move(fetchedAuthors.items).value_or(QList<Author>());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The refill publishes the tables it wrote on the library's change channel; an unchanged
    // catalogue writes none.
    if (dao) {
        auto writing = dao->refillCatalogue(std::move(refill));
        co_await std::move(writing);
        if (!self)
            co_return;
    }
    returnFreedMemory();
    if (failure)
        std::rethrow_exception(failure);
    if (!synchronised_) {
        synchronised_ = true;
        Q_EMIT catalogueSynchronised();
    }
}

} // namespace zelvo
