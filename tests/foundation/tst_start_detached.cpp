/*
 * Checks startDetached, which runs a coroutine task without the caller waiting on it. answerLater
 * yields a value or throws after a short timer, and notingItsEnd wraps a task to raise a flag when
 * it ends, so a test can wait for the end even when no continuation runs. Each test starts a task,
 * then spins the event loop with QTRY macros until the result, the flag or a reported notice
 * appears. Expected warnings are registered with ignoreMessage before the task starts, because the
 * failure is logged later from the event loop. A fresh TestPlatform is made before each test and
 * dropped after it.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QCoroTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace zelvo;

namespace {

Q_LOGGING_CATEGORY(logTest, "zelvo.test")

QCoro::Task<int> answerLater(int value, bool fail) {
    QTimer timer;
    timer.setSingleShot(true);
    // Five milliseconds keep the task pending past the startDetached call, so its result can only
    // arrive once the event loop turns.
    timer.start(5);
    co_await timer;
    // The throw comes only after the wait, so the failure surfaces inside the detached run and not
    // at the call.
    if (fail)
        throw std::runtime_error("the disk is full");
    co_return value;
}

// The task, noting when it has ended, whichever way it ended.
QCoro::Task<int> notingItsEnd(QCoro::Task<int> task, std::shared_ptr<bool> ended) {
    // The guard runs when the coroutine frame is destroyed, so the flag is set whether the awaited
    // task returns or throws.
    auto mark = qScopeGuard([ended] { *ended = true; });
    const int value = co_await std::move(task);
    co_return value;
}

} // namespace

class TestStartDetached : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    void handsTheResultToTheContinuation() {
        QObject owner;
        int received = 0;
        startDetached(answerLater(7, false), {logTest(), QStringLiteral("Counting")}, &owner,
                      [&received](int value) { received = value; });
        // startDetached returns before the five-millisecond timer fires, so the continuation
        // cannot have run yet.
        QCOMPARE(received, 0); // not waited for
        QTRY_COMPARE(received, 7);
    }

    void skipsTheContinuationWhenTheOwnerIsGone() {
        auto owner = std::make_unique<QObject>();
        bool continued = false;
        auto ended = std::make_shared<bool>(false);
        startDetached(notingItsEnd(answerLater(7, false), ended),
                      {logTest(), QStringLiteral("Counting")}, owner.get(),
                      [&continued](int) { continued = true; });
        // The owner dies while the task still waits on its timer; waiting for the flag shows the
        // task really ended, so an unset continued is not just a task still running.
        owner.reset();
        QTRY_VERIFY(*ended);
        QVERIFY(!continued);
    }

    void logsAFailureAndShowsItsNotice() {
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        // The expected text joins the description, "failed:" and the exception's message.
        QTest::ignoreMessage(QtWarningMsg, "Saving the book failed: the disk is full");
        startDetached(answerLater(1, true),
                      {logTest(), QStringLiteral("Saving the book"), QStringLiteral("Not saved")});
        QTRY_COMPARE(notices.size(), 1);
        // The first argument of the first emitted signal carries the notice text, the third field
        // of the description.
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Not saved"));
    }

    void aFailureWithoutNoticeIsOnlyLogged() {
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        QTest::ignoreMessage(QtWarningMsg, "Syncing failed: the disk is full");
        auto ended = std::make_shared<bool>(false);
        startDetached(notingItsEnd(answerLater(1, true), ended),
                      {logTest(), QStringLiteral("Syncing")});
        QTRY_VERIFY(*ended);
        // With only two description fields no notice is requested; the flag is awaited first so
        // the failure has been handled before the count is read.
        QCOMPARE(notices.size(), 0);
    }

    // A page closed while its task ran no longer waits for it: the failure is only logged.
    void aFailureAfterTheOwnerEndedIsOnlyLogged() {
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        QTest::ignoreMessage(QtWarningMsg,
                             "Saving the book failed after its owner ended: the disk is full");
        auto owner = std::make_unique<QObject>();
        auto ended = std::make_shared<bool>(false);
        startDetached(notingItsEnd(answerLater(1, true), ended),
                      {logTest(), QStringLiteral("Saving the book"), QStringLiteral("Not saved")},
                      owner.get(), nullptr);
        owner.reset();
        QTRY_VERIFY(*ended);
        QCOMPARE(notices.size(), 0);
    }

    // The root view draws every reported notice as a snack bar on the page on top.
    void theRootViewShowsReportedNotices() {
        // With a manual start the view waits for zelvo::main, which the test runs and awaits
        // itself after showing it.
        EngineView engine(nullptr, EngineView::Start::Manually);
        engine.resize(1200, 800);
        engine.show();
        testing::await(zelvo::main(&engine));
        auto* app = qobject_cast<MyApp*>(engine.root());
        QVERIFY(app);
        // The snack bar is looked up with no wait, so the notice is expected to reach it
        // synchronously.
        showNotice(QStringLiteral("No connection"));
        auto* snackBar = app->findChild<SnackBar*>();
        QVERIFY(snackBar);
        QCOMPARE(snackBar->text(), QStringLiteral("No connection"));
        QVERIFY(snackBar->isVisible());
    }
};

QTEST_MAIN(TestStartDetached)
#include "tst_start_detached.moc"
