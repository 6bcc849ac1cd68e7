#include "ManualClock.h"
#include "base/Throttling.h"
#include "base/TrailingThrottle.h"

#include <QCoreApplication>
#include <QTest>

using namespace std::chrono_literals;
using namespace zelvo;
using zelvo::testing::ManualClock;

class TestThrottling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstCallRunsAndGivesTheResult() {
        Throttling throttling(10s);
        QVERIFY(throttling.isReady());
        const std::optional<int> result = throttling.throttle([] { return 42; });
        QCOMPARE(result, std::optional<int>(42));
        QVERIFY(!throttling.isReady());
    }

    void callsWithinTheDurationAreDropped() {
        Throttling throttling(10s);
        int runs = 0;
        QVERIFY(throttling.throttle([&] { ++runs; }));
        QVERIFY(!throttling.throttle([&] { ++runs; }));
        QCOMPARE(throttling.throttle([&] { return ++runs; }), std::optional<int>());
        QCOMPARE(runs, 1);
    }

    // Leading edge only: the dropped calls do not run when the duration ends, and a dropped
    // call does not push the end of the interval further out.
    void runsAgainOnceTheDurationHasPassed() {
        qint64 now = 1000;
        Throttling throttling(100ms, [&] { return now; });
        int runs = 0;
        throttling.throttle([&] { ++runs; });
        now += 60;
        QVERIFY(!throttling.throttle([&] { ++runs; }));
        now += 39;
        QVERIFY(!throttling.isReady());
        now += 1;
        QVERIFY(throttling.isReady());
        QCOMPARE(runs, 1);
        QVERIFY(throttling.throttle([&] { ++runs; }));
        QCOMPARE(runs, 2);
        QVERIFY(!throttling.isReady());
    }

    // The first call of a burst runs at once; the latest of the later ones runs when the
    // interval ends, and that run starts the next interval.
    void theLatestCallOfABurstRunsWhenTheIntervalEnds() {
        qint64 now = 5000;
        auto timers = std::make_unique<ManualClock>();
        ManualClock& clock = *timers;
        TrailingThrottle throttle(1s);
        throttle.setClock([&] { return now; }, std::move(timers));
        QList<int> runs;
        throttle.call([&] { runs.append(1); });
        now += 100;
        throttle.call([&] { runs.append(2); });
        now += 200;
        throttle.call([&] { runs.append(3); });
        QCOMPARE(runs, QList<int>{1});
        QCOMPARE(clock.running().size(), 1);
        QCOMPARE(clock.running().first()->delay, 900ms); // the end of the first call's second

        now = 6000;
        clock.running().first()->expired();
        QCOMPARE(runs, (QList<int>{1, 3}));
        QVERIFY(!throttle.pending());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(clock.running().isEmpty());

        // Within the second after the late run a call waits again; after it, one runs at once.
        now += 400;
        throttle.call([&] { runs.append(4); });
        QCOMPARE(runs, (QList<int>{1, 3}));
        QCOMPARE(clock.running().first()->delay, 600ms);
        throttle.cancel();
        QVERIFY(clock.running().isEmpty());
        now += 600;
        throttle.call([&] { runs.append(5); });
        QCOMPARE(runs, (QList<int>{1, 3, 5}));
        QVERIFY(clock.running().isEmpty());
    }

    // A call made once the interval is over runs at once, also when the timer that ends the
    // interval has not fired yet; the call it replaces never runs.
    void aLateTimerDoesNotRunAReplacedCall() {
        qint64 now = 0;
        auto timers = std::make_unique<ManualClock>();
        ManualClock& clock = *timers;
        TrailingThrottle throttle(1s);
        throttle.setClock([&] { return now; }, std::move(timers));
        QList<int> runs;
        throttle.call([&] { runs.append(1); });
        throttle.call([&] { runs.append(2); });
        now = 1500;
        throttle.call([&] { runs.append(3); });
        QCOMPARE(runs, (QList<int>{1, 3}));
        QVERIFY(clock.running().isEmpty());
    }

    // Qt's timers end the interval when no clock is given.
    void theRealTimersEndTheInterval() {
        TrailingThrottle throttle(50ms);
        int latest = 0;
        throttle.call([&] { latest = 1; });
        throttle.call([&] { latest = 2; });
        QCOMPARE(latest, 1);
        QTRY_COMPARE(latest, 2);
    }
};

QTEST_GUILESS_MAIN(TestThrottling)
#include "tst_throttling.moc"
