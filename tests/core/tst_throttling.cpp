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

    // Leading edge only: the dropped calls do not run when the duration ends.
    void runsAgainOnceTheDurationHasPassed() {
        Throttling throttling(50ms);
        int runs = 0;
        throttling.throttle([&] { ++runs; });
        throttling.throttle([&] { ++runs; });
        QTRY_VERIFY(throttling.isReady());
        QCOMPARE(runs, 1);
        QVERIFY(throttling.throttle([&] { ++runs; }));
        QCOMPARE(runs, 2);
        QVERIFY(!throttling.isReady());
    }

    // A call that is dropped does not push the end of the interval further out.
    void droppedCallsDoNotRestartTheTimer() {
        Throttling throttling(100ms);
        int runs = 0;
        throttling.throttle([&] { ++runs; });
        bool readyAgain = false;
        QTimer dropper;
        QObject::connect(&dropper, &QTimer::timeout, [&] {
            if (!throttling.throttle([&] { ++runs; }))
                return;
            readyAgain = true;
            dropper.stop();
        });
        dropper.start(10);
        QTRY_VERIFY(readyAgain);
        QCOMPARE(runs, 2);
    }
};

QTEST_GUILESS_MAIN(TestThrottling)
#include "tst_throttling.moc"
