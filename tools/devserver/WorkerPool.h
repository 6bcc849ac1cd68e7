#pragma once

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>
#include <QWaitCondition>
#include <functional>
#include <memory>

namespace zelvo::devserver {

// The server's worker threads, for work that would hold up its event loop: building large
// answers, generating files, hashing passwords. Work must not touch what the event loop
// changes; it takes copies, or records that stay fixed once built (the catalogue).
class WorkerPool {
public:
    explicit WorkerPool(int threads); // 0: one per processor core
    ~WorkerPool();

    template <typename T> QFuture<T> run(std::function<T()> work) {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        pool_.start([this, promise, work = std::move(work)] {
            waitWhileHeld();
            promise->addResult(work());
            promise->finish();
        });
        return future;
    }

    // A switch for tests: while held, work waits before it starts, so a test can see what the
    // event loop answers meanwhile.
    void hold(bool held);
    // Releases held work and waits until all work handed out has finished.
    void finishAll();

private:
    void waitWhileHeld();

    QThreadPool pool_;
    QMutex mutex_;
    QWaitCondition released_;
    bool held_ = false;
};

} // namespace zelvo::devserver
