#pragma once

#include <QCoroTask>
#include <QObject>

namespace zelvo {

class ApiService;
class BooksDao;

// Refills the library database from the API host: the catalogue with the user's purchase
// state, the descriptive records when the catalogue has grown, and the authors. The answers are
// fetched side by side, parsed off the user-interface thread and written in one transaction.
// Each `getAll` starts its own run at once; runs do not wait for or cancel each other. A failed
// run is logged and leaves the change signal and `synchronised` alone.
class NetworkBloc : public QObject {
    Q_OBJECT
    // Whether a synchronisation has completed since the holder was made.
    Q_PROPERTY(bool synchronised READ isSynchronised NOTIFY catalogueSynchronised)
public:
    explicit NetworkBloc(QObject* parent = nullptr);

    // The event GetAll: starts one full synchronisation without waiting for it.
    void getAll();
    // One synchronisation; fails with the error of the first failing step.
    QCoro::Task<> synchronise();

    bool isSynchronised() const { return synchronised_; }

Q_SIGNALS:
    // The first completed synchronisation, once. Later ones reach screens through the
    // library's change signal.
    void catalogueSynchronised();

private:
    ApiService* api_;
    BooksDao* dao_ = nullptr;
    bool synchronised_ = false;
};

} // namespace zelvo
