/*
 * Checks the phone order history page and the about page against a local development server, in a
 * 360 x 640 window. `initTestCase` starts the server with 160 titles and adds two users, one of
 * whom buys the first hundred titles. `init` and `cleanup` give each test a fresh platform, an
 * emptied request log and fault list, and a new window whose stack root is a blank widget. The
 * tests sign in through `Preferences`, push a `PaymentsPage`, and wait with `settled` before
 * reading what it shows and how many order-history requests the server logged.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "TestPlatform.h"
#include "compact/AboutPage.h"
#include "compact/PaymentsItem.h"
#include "compact/PaymentsPage.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/PaymentsOrderDialog.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using devserver::DevServer;
using devserver::ServerConfig;

// The phone order history and about page over the local server, in a 360 x 640 window.
class TestCompactPayments : public QObject {
    Q_OBJECT

    QTemporaryDir serverData_;
    // Shared by all test functions; its request log and faults are cleared in `init`.
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<QWidget> window_;
    // Owned by `window_`; once `cleanup` resets the window, it points at a deleted object until
    // the next `init`.
    NavigationStack* stack_ = nullptr;

    // Each request whose path matches adds its bool as 0 or 1. Because `init` clears the log, the
    // count covers only the current test.
    int historyRequests() const {
        int count = 0;
        for (const auto& request : server_->requests())
            count += request.path == QLatin1String("/v2/user/order-history");
        return count;
    }
    // An empty login stores an empty token, which leaves the app signed out.
    void signIn(const QString& login) {
        const QString token = login.isEmpty() ? QString() : server_->tokenFor(login);
        testing::await(Preferences::instance().init());
        testing::await(Preferences::instance().setToken(token));
    }
    PaymentsPage* openHistory() {
        auto* page = new PaymentsPage(stack_);
        stack_->push(page);
        return page;
    }
    // Polls for up to 10000 ms and returns false on timeout, so callers wrap it in `QVERIFY`.
    static bool settled(PaymentsPage* page) {
        return QTest::qWaitFor([page] { return page->shows() != PaymentsPage::Shows::loading; },
                               10000);
    }

private Q_SLOTS:
    void initTestCase() {
        ServerConfig config;
        config.titleCount = 160;
        config.dataFolder = serverData_.path();
        // A device limit of 100 for the server configuration.
        config.deviceLimit = 100;
        server_ = std::make_unique<DevServer>(config);
        QVERIFY(server_->listen() != 0);
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
        server_->addUser(QStringLiteral("empty@zelvo.test"), QStringLiteral("secret-pass"),
                         QStringLiteral("E"), QStringLiteral("M"));
        server_->addUser(QStringLiteral("many@zelvo.test"), QStringLiteral("secret-pass"),
                         QStringLiteral("M"), QStringLiteral("A"));
        // With 160 titles in the catalogue, this takes exactly the first 100 in catalogue order.
        QList<int> hundred;
        for (const auto& title : server_->catalogue().titles()) {
            if (hundred.size() < 100)
                hundred << int(title.id);
        }
        server_->purchase(QStringLiteral("many@zelvo.test"), hundred);
    }
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        server_->clearRequests();
        server_->clearFaults();
        window_ = std::make_unique<QWidget>();
        window_->resize(360, 640);
        stack_ = new NavigationStack(window_.get());
        stack_->setRoot(new QWidget);
        stack_->resize(window_->size());
        window_->show();
    }
    void cleanup() {
        // The window and its pages go before the platform they were built on.
        window_.reset();
        platform_.reset();
    }

    void whatTheHistoryShows_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("shows");
        // The expected state is stored as an int because the column holds plain ints.
        QTest::newRow("signed out") << QString() << 0 << int(PaymentsPage::Shows::signedOut);
        QTest::newRow("no orders")
            << QStringLiteral("empty@zelvo.test") << 0 << int(PaymentsPage::Shows::empty);
        QTest::newRow("orders") << QStringLiteral("demo@zelvo.test") << 0
                                << int(PaymentsPage::Shows::orders);
        QTest::newRow("request fails")
            << QStringLiteral("demo@zelvo.test") << 1 << int(PaymentsPage::Shows::failed);
    }
    void whatTheHistoryShows() {
        QFETCH(QString, login);
        QFETCH(int, failures);
        QFETCH(int, shows);
        // The "demo" row label stands in the table, and the server's configured demo login is used
        // in its place.
        signIn(login == QLatin1String("demo@zelvo.test") ? server_->config().demoLogin : login);
        if (failures > 0) {
            // The endpoint answers 500 `failures` times; with one failure, only the first request
            // fails and the retry succeeds.
            devserver::EndpointFault broken;
            broken.path = QStringLiteral("/v2/user/order-history");
            broken.status = 500;
            broken.times = failures;
            QVERIFY(server_->addFault(broken));
        }
        PaymentsPage* page = openHistory();
        // The signed-out page is not waited on with `settled`; the request count below is polled
        // instead.
        if (!login.isEmpty())
            QVERIFY(settled(page));
        // Signed out, the history is asked for all the same.
        QTRY_COMPARE(historyRequests(), 1);
        QCOMPARE(int(page->shows()), shows);
        if (page->shows() == PaymentsPage::Shows::failed) {
            // The retry asks again at once and shows what the answer has.
            page->retry();
            QVERIFY(settled(page));
            QCOMPARE(historyRequests(), 2);
            QCOMPARE(page->shows(), PaymentsPage::Shows::orders);
        }
        if (page->shows() == PaymentsPage::Shows::orders) {
            QVERIFY(page->orderCount() > 0);
            // Number, date, system, amount: the number leads, unlike the desktop table.
            auto* first = qobject_cast<PaymentsItem*>(page->orderRow(0));
            QVERIFY(first);
            // The row's accessible name must have exactly four parts joined by ", ", with the
            // first parsing as an integer.
            const QStringList columns = first->accessibleName().split(QStringLiteral(", "));
            QCOMPARE(columns.size(), 4);
            bool isNumber = false;
            columns.first().toLongLong(&isNumber);
            QVERIFY(isNumber);
        }
    }

    // A pushed, popped and reopened page builds a new page, and two logged requests show that the
    // second opening fetched again.
    void eachOpeningAsksOnce() {
        signIn(server_->config().demoLogin);
        QVERIFY(settled(openHistory()));
        stack_->pop();
        QVERIFY(settled(openHistory()));
        QCOMPARE(historyRequests(), 2);
    }

    void anOrderOfAHundredTitlesScrollsInTheWindow() {
        signIn(QStringLiteral("many@zelvo.test"));
        PaymentsPage* page = openHistory();
        QVERIFY(settled(page));
        QCOMPARE(page->shows(), PaymentsPage::Shows::orders);
        auto* row = qobject_cast<PaymentsItem*>(page->orderRow(0));
        // Return on the first row opens its order as a single overlay dialog over the page.
        QTest::keyClick(row, Qt::Key_Return);
        const QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* dialog = qobject_cast<PaymentsOrderDialog*>(open.first()->content());
        QVERIFY(dialog);
        // 40 high a title.
        QCOMPARE(dialog->rowsHeight(), 100 * 40);
        const QRect inWindow = dialog->geometry();
        // The dialog must stay inside the window, so the 4000-high rows can only fit by scrolling.
        QVERIFY(inWindow.top() >= 0);
        QVERIFY(inWindow.bottom() < window_->height());
        QVERIFY(inWindow.right() < window_->width());
        auto* scroller = dialog->findChild<QScrollArea*>();
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        // The heading is the translated id label, ": ", and the first part of the row's accessible
        // name, which is the order number.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("orderHeading"))->text(),
                 qtTrId("payments.id") + QStringLiteral(": ") +
                     row->accessibleName().section(QStringLiteral(", "), 0, 0));
    }

    void theAboutPageShowsTheVersionAndTexts() {
        auto* page = new AboutPage(stack_);
        stack_->push(page);
        QTRY_VERIFY(page->showsText());
        QVERIFY(page->text()->text().contains(qtTrId("about.ver")));
        // Escape pops the page, leaving only the blank root on the stack.
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_COMPARE(stack_->count(), 1);
    }
};

QTEST_MAIN(TestCompactPayments)
#include "tst_compact_payments.moc"
