#pragma once

#include "NetworkEvent.h"
#include "NetworkState.h"

#include <QCoroTask>
#include <QObject>

namespace zelvo {

class ApiService;
class BooksDao;

// Refills the library database from the API host: the catalogue with the user's purchase
// state, the descriptive records when the catalogue has grown, and the authors. Each GetAll
// starts its own run at once; runs do not wait for or cancel each other. A failed run is
// logged, emits no state and leaves the change signal alone; the screens learn of it through
// `progressChanged`, so that an empty list can say it is loading or could not be fetched.
class NetworkBloc : public QObject {
    Q_OBJECT
public:
    explicit NetworkBloc(QObject* parent = nullptr);

    void add(const NetworkEvent& event);
    const NetworkInitial& state() const { return state_; }

    // What the screens show while their lists are empty: whether a run is under way, whether a
    // run has completed during this session, and whether the last run to end failed.
    bool isSynchronising() const { return running_ > 0; }
    bool hasSynchronised() const { return succeeded_; }
    bool lastRunFailed() const { return lastFailed_; }

    // One synchronisation; fails with the error of the first failing step it waits for.
    QCoro::Task<> synchronise();

Q_SIGNALS:
    // A state for listeners: only the first completed synchronisation's state comes through,
    // since every later one equals it.
    void stateChanged(const zelvo::NetworkInitial& state);
    // A run started or ended (see isSynchronising, hasSynchronised, lastRunFailed).
    void progressChanged();

private:
    // One run with its start and end made known; a failure is logged and remembered.
    QCoro::Task<> run();
    void emitState(NetworkInitial state);

    ApiService* api_;
    BooksDao* dao_ = nullptr;
    NetworkInitial state_;
    bool emitted_ = false;
    int running_ = 0;
    bool succeeded_ = false;
    bool lastFailed_ = false;
};

} // namespace zelvo
