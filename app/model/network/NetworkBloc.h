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
// logged, emits nothing and leaves the change signal alone.
class NetworkBloc : public QObject {
    Q_OBJECT
public:
    explicit NetworkBloc(QObject* parent = nullptr);

    void add(const NetworkEvent& event);
    const NetworkInitial& state() const { return state_; }

    // One synchronisation; fails with the error of the first failing step it waits for.
    QCoro::Task<> synchronise();

Q_SIGNALS:
    // A state for listeners: only the first completed synchronisation's state comes through,
    // since every later one equals it.
    void stateChanged(const zelvo::NetworkInitial& state);

private:
    void emitState(NetworkInitial state);

    ApiService* api_;
    BooksDao* dao_ = nullptr;
    NetworkInitial state_;
    bool emitted_ = false;
};

} // namespace zelvo
