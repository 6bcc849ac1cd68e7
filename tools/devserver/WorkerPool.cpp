/*
 * Runs handed-out work on a thread pool whose start can be paused by a shared held flag.
 */
#include "WorkerPool.h"

namespace zelvo::devserver {

WorkerPool::WorkerPool(int threads) {
    if (threads > 0)
        pool_.setMaxThreadCount(threads);
}

WorkerPool::~WorkerPool() {
    // Releasing first matters: work blocked in waitWhileHeld would otherwise keep waitForDone
    // waiting forever.
    finishAll();
}

void WorkerPool::hold(bool held) {
    const QMutexLocker lock(&mutex_);
    held_ = held;
    if (!held)
        released_.wakeAll();
}

void WorkerPool::finishAll() {
    hold(false);
    pool_.waitForDone();
}

void WorkerPool::waitWhileHeld() {
    QMutexLocker lock(&mutex_);
    // The loop re-checks the flag after each wake, so a spurious wakeup does not let work start
    // while held.
    while (held_)
        released_.wait(&mutex_);
}

} // namespace zelvo::devserver
