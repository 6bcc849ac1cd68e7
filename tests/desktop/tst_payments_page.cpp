/*
 * Tests the desktop payments page against a local dev server holding a demo account and one
 * account with no orders. initTestCase starts the server and puts its base URL in ZELVO_API_HOST;
 * init gives each test a fresh platform and clears the server's recorded requests and faults. Each
 * test signs in by storing a token in Preferences, then builds a PaymentsPageState and a
 * PaymentsPageDesktop and waits for the state's fetched or fetchFailed signal. It then checks what
 * the page shows and how many order-history requests reached the server. The throttling tests
 * inject a clock into the state, so the fetch interval is crossed by moving a number rather than
 * by waiting.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "TestPlatform.h"
#include "accounts/PaymentsItemDesktop.h"
#include "accounts/PaymentsPageDesktop.h"
#include "accounts/PaymentsPageState.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/PaymentsOrderDialog.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using devserver::DevServer;
using devserver::ServerConfig;

class TestPaymentsPage : public QObject {
    // Where the mini player would open the player page.
    NavigationStack windowStack_;

    Q_OBJECT

    QTemporaryDir serverData_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<testing::TestPlatform> platform_;

    // Each comparison adds 1 or 0, so this counts only order-history requests since the last
    // clearRequests.
    int historyRequests() const {
        int count = 0;
        for (const auto& request : server_->requests())
            count += request.path == QLatin1String("/v2/user/order-history");
        return count;
    }
    QString signIn(const QString& login) {
        // An empty login gives a null token, which is how the signed-out test signs out.
        const QString token = login.isEmpty() ? QString() : server_->tokenFor(login);
        useToken(token);
        return token;
    }
    static void useToken(const QString& token) {
        // Preferences is initialised before the token is set, and both are awaited, so a page
        // built right after sees the new token.
        testing::await(Preferences::instance().init());
        testing::await(Preferences::instance().setToken(token));
    }
    static void waitForFetch(PaymentsPageState* state) {
        QSignalSpy fetched(state, &PaymentsPageState::fetched);
        QVERIFY(fetched.wait(10000));
    }

    // The demo account's order history shown in the window, fetched.
    PaymentsPageDesktop* showHistory(QWidget& window, PaymentsPageState*& state) {
        window.resize(1200, 800);
        state = new PaymentsPageState(&window);
        auto* page = new PaymentsPageDesktop(state, windowStack_, &window);
        page->resize(window.size());
        window.show();
        waitForFetch(state);
        return page;
    }

private slots:
    void initTestCase() {
        ServerConfig config;
        config.titleCount = 40;
        config.dataFolder = serverData_.path();
        config.deviceLimit = 100;
        server_ = std::make_unique<DevServer>(config);
        // A zero from listen means the server did not start, and no request could succeed.
        QVERIFY(server_->listen() != 0);
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
        server_->addUser(QStringLiteral("empty@zelvo.test"), QStringLiteral("secret-pass"),
                         QStringLiteral("E"), QStringLiteral("M"));
    }
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        server_->clearRequests();
        server_->clearFaults();
    }
    void cleanup() { platform_.reset(); }

    void signedOutShowsTheSignInText() {
        signIn(QString());
        PaymentsPageState state;
        PaymentsPageDesktop page(&state, windowStack_);
        QCOMPARE(page.shown(), PaymentsPageDesktop::Shown::signedOut);
        // The history is asked for without a token all the same; the answer changes nothing.
        QSignalSpy fetched(&state, &PaymentsPageState::fetched);
        QSignalSpy failed(&state, &PaymentsPageState::fetchFailed);
        // Exactly one of the two signals must fire within 10 s, whether the token-less request
        // succeeds or fails.
        QTRY_COMPARE_WITH_TIMEOUT(fetched.size() + failed.size(), 1, 10000);
        QCOMPARE(historyRequests(), 1);
        QCOMPARE(page.shown(), PaymentsPageDesktop::Shown::signedOut);
    }

    void ordersAreListedInTheAnswersOrder() {
        signIn(server_->config().demoLogin);
        PaymentsPageState state;
        PaymentsPageDesktop page(&state, windowStack_);
        QCOMPARE(page.shown(), PaymentsPageDesktop::Shown::table);
        // The page shows the table at once, with only its header until the answer arrives.
        QCOMPARE(page.orderRows(), 0); // the header alone until the answer arrives
        waitForFetch(&state);
        const PaymentsModel* answer = state.answerFor(Preferences::instance().getToken());
        QVERIFY(answer && answer->items);
        QCOMPARE(answer->items->size(), 2);
        QCOMPARE(page.orderRows(), 2);
        const auto rows = page.findChildren<PaymentsItemDesktop*>();
        QCOMPARE(rows.size(), 2);
        QStringList firstRow;
        for (QLabel* label : rows.first()->findChildren<QLabel*>())
            firstRow << label->text();
        // The row's labels, in child order, must match columnTexts for the first order, so the
        // page keeps the server's order.
        QCOMPARE(firstRow, PaymentsItemDesktop::columnTexts(answer->items->first()));
        QCOMPARE(firstRow.at(1), PaymentsItemDesktop::orderNumber(answer->items->first()));
    }

    void emptyHistoryShowsNoOrdersText() {
        signIn(QStringLiteral("empty@zelvo.test"));
        PaymentsPageState state;
        PaymentsPageDesktop page(&state, windowStack_);
        waitForFetch(&state);
        QCOMPARE(page.shown(), PaymentsPageDesktop::Shown::noOrders);
    }

    void redrawsWithinTwoSecondsFetchOnce() {
        const QString demoToken = signIn(server_->config().demoLogin);
        devserver::EndpointFault slow;
        slow.path = QStringLiteral("/v2/user/order-history");
        slow.kind = devserver::FaultKind::Slow;
        // The 300 ms delay keeps the first fetch in flight while four more pages are built and
        // destroyed, so those pages see a fetch already running rather than a finished one.
        slow.delayMs = 300;
        QVERIFY(server_->addFault(slow));
        PaymentsPageState state;
        qint64 now = 1'000'000;
        // The clock is frozen at 1,000,000 ms, so no interval passes unless the test moves now.
        state.setClock([&now] { return now; });
        for (int redraw = 0; redraw < 4; ++redraw)
            PaymentsPageDesktop page(&state, windowStack_);
        PaymentsPageDesktop shown(&state, windowStack_);
        waitForFetch(&state);
        // Five pages built at the same instant produce a single request.
        QCOMPARE(historyRequests(), 1);
        // Another token fetches its own history, once the interval has passed.
        signIn(QStringLiteral("empty@zelvo.test"));
        PaymentsPageDesktop tooSoon(&state, windowStack_);
        // The new token alone does not start a fetch while the interval since the last fetch has
        // not passed.
        QCOMPARE(historyRequests(), 1);
        // Advancing now by exactly fetchIntervalMs is enough to allow the next fetch.
        now += PaymentsPageState::fetchIntervalMs;
        PaymentsPageDesktop later(&state, windowStack_);
        waitForFetch(&state);
        QCOMPARE(historyRequests(), 2);
        QCOMPARE(later.shown(), PaymentsPageDesktop::Shown::noOrders);
        // The first token's answer is kept and shown again without a request, also once a
        // fetch would be allowed again.
        useToken(demoToken);
        now += PaymentsPageState::fetchIntervalMs;
        const qint64 fetchedLastAt = state.lastFetch();
        PaymentsPageDesktop back(&state, windowStack_);
        // Both rows come from the demo token's stored answer, even though a fetch would be allowed
        // now.
        QCOMPARE(back.orderRows(), 2);
        QCOMPARE(state.lastFetch(), fetchedLastAt); // no fetch started
        QCOMPARE(historyRequests(), 2);
    }

    void failedFetchKeepsTheHeaderAndTriesAgainLater() {
        signIn(server_->config().demoLogin);
        devserver::EndpointFault broken;
        broken.path = QStringLiteral("/v2/user/order-history");
        broken.status = 500;
        // times = 1 fails only the first request with 500, so the retry below succeeds.
        broken.times = 1;
        QVERIFY(server_->addFault(broken));
        PaymentsPageState state;
        qint64 now = 1'000'000;
        state.setClock([&now] { return now; });
        QSignalSpy failed(&state, &PaymentsPageState::fetchFailed);
        PaymentsPageDesktop page(&state, windowStack_);
        QVERIFY(failed.wait(10000));
        QCOMPARE(page.shown(), PaymentsPageDesktop::Shown::table);
        QCOMPARE(page.orderRows(), 0);
        // A failed fetch stores no answer for the token, so a later page fetches again instead of
        // showing an empty history.
        QVERIFY(!state.answerFor(Preferences::instance().getToken()));
        // After one full interval the next page fetches again, gets the demo account's two orders
        // and shows them.
        now += PaymentsPageState::fetchIntervalMs;
        PaymentsPageDesktop again(&state, windowStack_);
        waitForFetch(&state);
        QCOMPARE(again.orderRows(), 2);
    }

    void rowTexts_data() {
        QTest::addColumn<QString>("paysys");
        QTest::addColumn<QString>("shownSystem");
        QTest::newRow("payme") << "j"
                               << "Payme";
        QTest::newRow("other code") << "q"
                                    << "Market";
        // A null paysys leaves the order's field unset, and the expected system text is then
        // empty.
        QTest::newRow("absent") << QString() << QString();
    }
    void rowTexts() {
        QFETCH(QString, paysys);
        QFETCH(QString, shownSystem);
        PaymentsOrder order;
        // isNull, not isEmpty, separates the absent row from a value that was given.
        if (!paysys.isNull())
            order.paysys = paysys;
        order.orderId = 120045;
        order.entered = QStringLiteral("2024-03-01 10:15");
        order.transactionAmount = QStringLiteral("45 000");
        const QStringList texts = PaymentsItemDesktop::columnTexts(order);
        QCOMPARE(texts.at(0), shownSystem);
        QCOMPARE(texts.at(1), QStringLiteral("120045"));
        QCOMPARE(texts.at(2), QStringLiteral("2024-03-01 10:15"));
        // The amount column is the amount, a space, and the translated sum suffix.
        QCOMPARE(texts.at(3), QStringLiteral("45 000 ") + qtTrId("btsheet.sum"));
        // With no order, the first three columns are empty and the amount column keeps only the
        // space and the suffix.
        QCOMPARE(
            PaymentsItemDesktop::columnTexts(std::nullopt),
            QStringList({QString(), QString(), QString(), QChar(' ') + qtTrId("btsheet.sum")}));
    }

    void clickOnAnOrderOpensItsTitles() {
        signIn(server_->config().demoLogin);
        QWidget window;
        PaymentsPageState* state = nullptr;
        PaymentsPageDesktop* page = showHistory(window, state);
        const auto rows = page->findChildren<PaymentsItemDesktop*>();
        QVERIFY(!rows.isEmpty());
        auto* row = rows.first();
        QTest::mouseClick(row, Qt::LeftButton);
        // The click must open exactly one overlay dialog over the window, holding a
        // PaymentsOrderDialog.
        const auto dialogs = OverlayDialog::openOver(&window);
        QCOMPARE(dialogs.size(), 1);
        auto* dialog = qobject_cast<PaymentsOrderDialog*>(dialogs.first()->content());
        QVERIFY(dialog);
        const PaymentsOrder order =
            state->answerFor(Preferences::instance().getToken())->items->first();
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("orderHeading"))->text(),
                 QStringLiteral("ID: ") + PaymentsItemDesktop::orderNumber(order));
        QVERIFY(order.media && !order.media->isEmpty());
        int titleRows = 0;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            titleRows += label->text().endsWith(qtTrId("btsheet.sum"));
        QCOMPARE(titleRows, order.media->size());
    }

    // The orders are reached with the keyboard: Tab moves onto a row, Return opens it.
    void ordersAreReachedByKeyboard() {
        signIn(server_->config().demoLogin);
        QWidget window;
        PaymentsPageState* state = nullptr;
        PaymentsPageDesktop* page = showHistory(window, state);
        const auto rows = page->findChildren<PaymentsItemDesktop*>();
        QVERIFY(!rows.isEmpty());
        auto* row = rows.first();
        // Tab focus must be among the row's focus policy bits, or Tab would skip it.
        QVERIFY(row->focusPolicy() & Qt::TabFocus);
        QVERIFY(!row->accessibleName().isEmpty());
        row->setFocus(Qt::TabFocusReason);
        // Return on the focused row must open the same dialog that a click opens.
        QTest::keyClick(row, Qt::Key_Return);
        QCOMPARE(OverlayDialog::openOver(&window).size(), 1);
    }
};

QTEST_MAIN(TestPaymentsPage)
#include "tst_payments_page.moc"
