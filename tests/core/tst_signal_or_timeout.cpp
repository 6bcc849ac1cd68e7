#include "platform/SignalOrTimeout.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTest>
#include <QThread>
#include <memory>

using namespace std::chrono_literals;
using namespace zelvo;

// Stands for any object whose signal a coroutine waits on.
class Bell : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void rang(int times);
};

namespace {

struct Waiting {
    int wakes = 0;
    bool signalled = false;
    bool ended = false;
};

// Waits once for the bell, then ends (its frame is gone afterwards).
QCoro::Task<> waitForBell(QPointer<Bell> sender, std::chrono::milliseconds timeout,
                          std::shared_ptr<Waiting> waiting) {
    const bool signalled = co_await SignalOrTimeout(sender.data(), &Bell::rang, timeout);
    ++waiting->wakes;
    waiting->signalled = signalled;
    waiting->ended = true;
}

void runEventsFor(std::chrono::milliseconds span) {
    QTest::qWait(int(span.count()));
    QCoreApplication::processEvents();
}

} // namespace

class TestSignalOrTimeout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wakesOnTheSignalOrTheTimeout_data() {
        QTest::addColumn<bool>("emitted");
        QTest::newRow("the signal comes") << true;
        QTest::newRow("nothing comes") << false;
    }

    void wakesOnTheSignalOrTheTimeout() {
        QFETCH(bool, emitted);
        Bell sender;
        auto waiting = std::make_shared<Waiting>();
        auto task = waitForBell(&sender, 50ms, waiting);
        QVERIFY(!waiting->ended);
        if (emitted)
            Q_EMIT sender.rang(1);
        QTRY_VERIFY(waiting->ended);
        QCOMPARE(waiting->signalled, emitted);
        runEventsFor(100ms);
        QCOMPARE(waiting->wakes, 1);
    }

    // The signal is emitted, and so queued, by a timer that runs out just before the wait's in
    // the same pass: the wait's timer resumes the waiter, which ends, and only then is the
    // queued signal delivered. It must find the wait over and touch nothing of the gone awaiter
    // (the sanitizer build catches a use after free here).
    void aSignalQueuedAsTheTimeRunsOutWakesOnce() {
        for (int round = 0; round < 20; ++round) {
            Bell sender;
            QTimer::singleShot(1ms, &sender, [&sender, round] { Q_EMIT sender.rang(round); });
            auto waiting = std::make_shared<Waiting>();
            auto task = waitForBell(&sender, 1ms, waiting);
            QThread::msleep(5);
            runEventsFor(20ms);
            QVERIFY(waiting->ended);
            QCOMPARE(waiting->wakes, 1);
        }
    }

    // A sender destroyed while waited on ends the wait at the timeout.
    void aSenderGoneEndsTheWaitAtTheTimeout() {
        auto sender = std::make_unique<Bell>();
        auto waiting = std::make_shared<Waiting>();
        auto task = waitForBell(sender.get(), 30ms, waiting);
        sender.reset();
        QTRY_VERIFY(waiting->ended);
        QVERIFY(!waiting->signalled);
    }
};

QTEST_GUILESS_MAIN(TestSignalOrTimeout)
#include "tst_signal_or_timeout.moc"
