#include "NetworkBloc.h"

#include "ApiService.h"
#include "NetworkLogging.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/ChangeNotifier.h"
#include "library/DbSingleton.h"

#include <QPointer>

namespace zelvo {

NetworkBloc::NetworkBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

void NetworkBloc::add(const NetworkEvent& event) {
    if (dynamic_cast<const GetAll*>(&event))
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
    succeeded_ = succeeded_ || !failed;
    Q_EMIT progressChanged();
}

QCoro::Task<> NetworkBloc::synchronise() {
    QPointer<NetworkBloc> self(this);
    if (!dao_) {
        BooksDao* dao = co_await DbSingleton::instance().getDb();
        if (!self)
            co_return;
        dao_ = dao;
    }
    BooksDao* dao = dao_;

    const BaseModel media = co_await api_->getAll();
    if (!self)
        co_return;
    const QList<Items> items = media.items.value_or(QList<Items>());
    if (dao) {
        // One transaction: a failing refill keeps the previous catalogue instead of an empty one.
        co_await dao->replaceAllItems(items);
        if (!self)
            co_return;
    }

    qsizetype local = 0;
    if (dao) {
        const QList<Contents> stored = co_await dao->countContents();
        if (!self)
            co_return;
        local = stored.size();
    }
    if (items.size() > local) {
        const BaseModelContents contents = co_await api_->getAllContent();
        if (!self)
            co_return;
        if (dao) {
            startDetached(dao->deleteAllContents(),
                          {logNetwork(), QStringLiteral("Emptying the descriptive records")});
            startDetached(dao->insertListContents(contents.items.value_or(QList<Contents>())),
                          {logNetwork(), QStringLiteral("Storing the descriptive records")});
        }
    }

    const Authors authors = co_await api_->getAllAuthors();
    if (!self)
        co_return;
    if (dao) {
        startDetached(dao->insertAuthorsList(authors.items.value_or(QList<Author>())),
                      {logNetwork(), QStringLiteral("Storing the authors")});
    }

    DbSingleton::instance().changes().notify();
    emitState(NetworkInitial(media));
}

void NetworkBloc::emitState(NetworkInitial state) {
    if (emitted_ && state == state_)
        return;
    state_ = std::move(state);
    emitted_ = true;
    Q_EMIT stateChanged(state_);
}

} // namespace zelvo
