#pragma once

#include "QavmirimState.h"
#include "settings/Sort.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace zelvo {

class BooksDao;
class NetworkBloc;

// The state of the section page: the section author's books and audiobooks in the order of
// the lists that keep none of their own, and the works matching a search. From its first
// event on it reloads the lists whenever the catalogue synchronisation reports a state, the
// library writes to the tables of the titles or the order of the lists changes. Loads and
// searches run side by side as they arrive and each ends in one `stateChanged`; the state is that
// of the latest request that has finished, so an earlier one finishing late does not replace it.
class QavmirimBloc : public QObject {
    Q_OBJECT
public:
    explicit QavmirimBloc(NetworkBloc* network, QObject* parent = nullptr);

    const QavmirimState& state() const { return state_; }
    // Whether a load or a search is under way: its state is still to come.
    bool isLoading() const { return runsUnderWay_ > 0; }

    // Reads the books and audiobooks again.
    void load();
    // Reads them again and keeps the works whose title matches the query (Latin queries also
    // match Cyrillic titles); an empty query keeps every work.
    void search(const QString& query);

Q_SIGNALS:
    void stateChanged(const zelvo::QavmirimState& state);
    // A first load or search started, or the last one under way ended.
    void loadingChanged(bool loading);

private:
    void listenOnce();
    // Runs the load or search, counted as under way until it ends.
    QCoro::Task<> counted(QCoro::Task<> run);
    void finishedRun();
    QCoro::Task<> runLoad(int request);
    QCoro::Task<> runSearch(QString query, int request);
    // The two lists in the stored order; unset lists while the library cannot be read.
    struct Lists {
        std::optional<QList<Items>> books;
        std::optional<QList<Items>> audiobooks;
        Sort sort = Sort::updated;
    };
    QCoro::Task<Lists> readLists();
    // Takes the state of `request` unless a later request's state is shown, and tells.
    void emitState(QavmirimState state, int request);

    QPointer<NetworkBloc> network_;
    BooksDao* dao_ = nullptr;
    bool listening_ = false;
    int runsUnderWay_ = 0;
    int requests_ = 0;
    int shownRequest_ = 0;
    QavmirimState state_;
};

} // namespace zelvo
