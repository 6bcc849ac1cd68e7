#pragma once

#include <QThreadPool>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zelvo {

// Runs `work(slice)` for every slice from 0 up to `count` on the calling thread, helped by
// whichever of the pool's threads are free. Each slice is taken by whoever asks first, and the
// calling thread waits only for slices a helper has begun: help that is still queued when the
// pool drops its queue (as it does when the program ends) holds nothing up, and help that starts
// after every slice is taken returns at once without touching `work`.
template <class Work> void runHelpedSlices(qsizetype count, QThreadPool* pool, Work work) {
    struct Shared {
        std::atomic<qsizetype> next{0};
        qsizetype count = 0;
        Work* work = nullptr; // called only for a slice taken, so never once `count` are taken
        std::mutex mutex;
        std::condition_variable allDone;
        qsizetype finished = 0;

        void takeSlices() {
            for (qsizetype slice = next++; slice < count; slice = next++) {
                (*work)(slice);
                std::lock_guard lock(mutex);
                if (++finished == count)
                    allDone.notify_all();
            }
        }
    };
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->work = &work;
    for (qsizetype helper = 1; helper < count; ++helper)
        pool->start([shared] { shared->takeSlices(); });
    shared->takeSlices();
    std::unique_lock lock(shared->mutex);
    shared->allDone.wait(lock, [&] { return shared->finished == shared->count; });
}

} // namespace zelvo
