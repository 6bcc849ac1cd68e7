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
// run is logged and leaves the change signal and `synchronised` alone; the screens learn of it
// through `progressChanged`, so that an empty list can say it is loading or could not be fetched.
class NetworkBloc : public QObject {
    Q_OBJECT
    // Whether a synchronisation has completed since the holder was made.
    Q_PROPERTY(bool synchronised READ isSynchronised NOTIFY catalogueSynchronised)
public:
    explicit NetworkBloc(QObject* parent = nullptr);
    // The application's catalogue synchronisation, kept by the application object; made idle
    // (the root view starts its first run).
    static NetworkBloc& instance();

    // The event GetAll: starts one full synchronisation without waiting for it.
    void getAll();

    // What the screens show while their lists are empty: whether a run is under way, and
    // whether the last run to end failed (`isSynchronised` tells whether one has completed).
    bool isSynchronising() const { return running_ > 0; }
    bool lastRunFailed() const { return lastFailed_; }

    // One synchronisation; fails with the error of the first failing step.
    QCoro::Task<> synchronise();

    bool isSynchronised() const { return synchronised_; }

Q_SIGNALS:
    // The first completed synchronisation, once. Later ones reach screens through the
    // library's change signal.
    void catalogueSynchronised();
    // A run started or ended (see isSynchronising, isSynchronised, lastRunFailed).
    void progressChanged();

private:
    // One run with its start and end made known; a failure is logged and remembered.
    QCoro::Task<> run();

    ApiService* api_;
    BooksDao* dao_ = nullptr;
    bool synchronised_ = false;
    int running_ = 0;
    bool lastFailed_ = false;
};

} // namespace zelvo
