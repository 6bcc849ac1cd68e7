#include "base/Throttling.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace zelvo;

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
};

QTEST_GUILESS_MAIN(TestThrottling)
#include "tst_throttling.moc"
