#include "base/AppContext.h"
#include "base/FreedMemory.h"
#include "base/HelpedSlices.h"
#include "platform/PlatformError.h"
#include "platform/WindowSizePlugin.h"
#include "text/Translate.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <thread>
#include <vector>

using namespace zelvo;

namespace {

QStringList& events() {
    static QStringList log;
    return log;
}

// Two services, the second using the first while it is made and while it goes away.
class FirstService {
public:
    ~FirstService() { events() << QStringLiteral("first gone"); }

private:
    friend class zelvo::AppContext;
    FirstService() { events() << QStringLiteral("first made"); }
};

class SecondService {
public:
    ~SecondService() {
        // The first service must still be there.
        AppContext::current().existingService<FirstService>();
        events() << QStringLiteral("second gone");
    }

private:
    friend class zelvo::AppContext;
    SecondService() {
        AppContext::current().service<FirstService>();
        events() << QStringLiteral("second made");
    }
};

// The memory arenas of the C library, as its own report lists them.
int allocatorArenaCount() {
    char* report = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    const auto count = QByteArray(report, qsizetype(size)).count("<heap nr=");
    std::free(report);
    return int(count);
}

} // namespace

class TestAppContext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { events().clear(); }

    void makesServicesOnFirstUseAndDropsThemNewestFirst() {
        {
            AppContext context;
            QVERIFY(!context.existingService<FirstService>());
            SecondService& second = context.service<SecondService>();
            QCOMPARE(&context.service<SecondService>(), &second);
            QVERIFY(context.existingService<FirstService>());
        }
        QCOMPARE(events(), QStringList({"first made", "second made", "second gone", "first gone"}));
        QVERIFY(!AppContext::find());
    }

    // Each application object starts from nothing: no state crosses from one test to the next.
    void aNewContextHasNewServices() {
        {
            AppContext context;
            context.service<FirstService>();
        }
        AppContext context;
        QVERIFY(!context.existingService<FirstService>());
        QCOMPARE(&AppContext::current(), &context);
    }

    // The worker pool belongs to its application object: work started there has ended when the
    // object goes, and the next object starts with an idle pool of its own.
    void workOnThePoolEndsWithItsApplicationObject() {
        std::atomic<bool> ended{false};
        {
            AppContext context;
            QVERIFY(&context.workerPool() != QThreadPool::globalInstance());
            context.workerPool().start([&ended] {
                QThread::msleep(50);
                ended = true;
            });
        }
        QVERIFY(ended);
        AppContext context;
        QCOMPARE(context.workerPool().activeThreadCount(), 0);
    }

    // Work split into slices runs each slice once, whether the pool helps at once, helps only
    // after the work is done (its late help must touch nothing), or drops the help it queued, as
    // it does when the application object goes: the caller then takes every slice itself.
    void slicedWorkRunsEachSliceOnce_data() {
        QTest::addColumn<int>("freeThreads");
        QTest::addColumn<bool>("poolDropsItsQueue");
        QTest::addColumn<int>("slices");
        QTest::newRow("helped at once, one slice") << 4 << false << 1;
        QTest::newRow("helped at once") << 4 << false << 16;
        QTest::newRow("help starts after the work") << 0 << false << 6;
        QTest::newRow("the pool drops its queue") << 0 << true << 6;
    }

    void slicedWorkRunsEachSliceOnce() {
        QFETCH(int, freeThreads);
        QFETCH(bool, poolDropsItsQueue);
        QFETCH(int, slices);
        QThreadPool pool;
        QSemaphore busyUntil;
        if (freeThreads == 0) {
            // The pool's only thread is taken, so every offer of help waits in its queue.
            pool.setMaxThreadCount(1);
            pool.start([&busyUntil] { busyUntil.acquire(); });
        } else {
            pool.setMaxThreadCount(freeThreads);
        }
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(slices));
        runHelpedSlices(slices, &pool, [&](qsizetype slice) {
            if (slice == 0 && poolDropsItsQueue)
                pool.clear();
            ++runs[std::size_t(slice)];
        });
        busyUntil.release();
        pool.waitForDone();
        for (const std::atomic<int>& sliceRuns : runs)
            QCOMPARE(sliceRuns.load(), 1);
    }

    // Threads allocating at the same time share the few arenas the application allows, so the
    // records a pool decodes do not end up spread over one arena per thread.
    void threadsAllocatingAtOnceShareFewArenas() {
        AppContext context;
        constexpr int threads = 8;
        std::barrier together(threads);
        std::vector<std::thread> running;
        for (int thread = 0; thread < threads; ++thread) {
            running.emplace_back([&together] {
                together.arrive_and_wait();
                std::vector<void*> blocks;
                for (int block = 0; block < 2000; ++block)
                    blocks.push_back(std::malloc(64));
                together.arrive_and_wait(); // every thread holds its blocks at once
                for (void* block : blocks)
                    std::free(block);
            });
        }
        for (std::thread& thread : running)
            thread.join();
        QVERIFY2(allocatorArenaCount() <= allocatorArenas,
                 qPrintable(QString::number(allocatorArenaCount())));
    }

    // A large block freed goes back to the system at once, even after a larger one was freed
    // (which by default makes the C library keep blocks up to that size for reuse).
    void largeBlocksFreedGoBackToTheSystem() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The address sanitizer's allocator takes no options of the C library's");
#endif
        AppContext context;
        std::free(std::malloc(4 * largeBlockBytes));
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* block = std::malloc(largeBlockBytes + 4096);
        QVERIFY(mallinfo2().hblkhd > mappedBefore);
        std::free(block);
        QCOMPARE(mallinfo2().hblkhd, mappedBefore);
    }

    void missingPluginsAreReportedByName() {
        AppContext context;
        QVERIFY(!findPlugin<platform::WindowSizePlugin>());
        try {
            requirePlugin<platform::WindowSizePlugin>();
            QFAIL("a missing service must throw");
        } catch (const platform::PlatformError& error) {
            QVERIFY(error.message().contains(QStringLiteral("window_size")));
        }
    }

    // The per-call transliteration line is debug output that nobody sees unless it is enabled.
    void transliterationLogsNothingByDefault() {
        AppContext context;
        static QStringList printed;
        printed.clear();
        const auto previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { printed << text; });
        const QString latin = Translate::toLatin(QStringLiteral("Китоб"));
        qInstallMessageHandler(previous);
        QCOMPARE(latin, QStringLiteral("Kitob"));
        QCOMPARE(printed, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_app_context.moc"
