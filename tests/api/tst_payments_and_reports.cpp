/*
 * Tests how PaymentsHelper opens payment pages in the platform browser, keeps each opened title as
 * pending and re-checks pending titles on resume with a throttle and an expiry, and how
 * TelegramLog formats and escapes its reports and reports failures. Each test starts its own
 * ServerFixture, signs in the demo user where a session token is needed and checks the requests
 * the dev server recorded. PaymentsHelper and Preferences are shared instances reached through
 * instance(), so their state is not owned by any one test.
 */
#include "AwaitTask.h"
#include "LogCapture.h"
#include "ServerFixture.h"
#include "base/ErrorReporter.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "network/PaymentsHelper.h"
#include "network/TelegramLog.h"
#include "settings/Preferences.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace zelvo;
using testing::await;
using testing::LogCapture;
using testing::ServerFixture;

namespace {

// Only the id is set; every other field keeps its default value.
Items titleWithId(qint64 id) {
    Items item;
    item.id = id;
    return item;
}

// Counts every recorded request to /v2/media, the path the re-checks use; callers clear the
// recorded requests first so only new requests are counted.
int oneBookRequests(const ServerFixture& fixture) {
    return fixture.requestsTo(QStringLiteral("/v2/media")).size();
}

} // namespace

class PaymentsAndReportsTest : public QObject {
    Q_OBJECT

private slots:
    void openPaymentsOpensThePageAndRemembersTheTitle();
    void pageThatNeverOpenedIsNamedAndNotAwaited();
    void resumeRechecksPendingTitles();
    void resumeWithNothingPendingRequestsNothing();
    void reportArrivesWholeAndEscaped();
    void failedReportGivesFalse();
};

void PaymentsAndReportsTest::openPaymentsOpensThePageAndRemembersTheTitle() {
    ServerFixture fixture;
    const QString token = fixture.signInDemo();
    auto& helper = PaymentsHelper::instance();
    await(helper.openPayments(titleWithId(4)));
    // Opening the same title twice keeps two pending entries: duplicates are not merged.
    await(helper.openPayments(titleWithId(4)));
    QCOMPARE(helper.pending().size(), 2);
    QCOMPARE(fixture.platform().browser->opened.size(), 2);
    // With title id 4, the page URL ends in "sessionID=" plus the sign-in token, then "&id=4".
    QCOMPARE(fixture.platform().browser->opened.last().toString(),
             fixture.server().baseUrl() + "/newapi/site/payment?sessionID=" + token + "&id=4");
}

// No browser took the page: the user is told which page it was (without the session, which is
// the sign-in), and the watcher waits for no payment.
void PaymentsAndReportsTest::pageThatNeverOpenedIsNamedAndNotAwaited() {
    ServerFixture fixture;
    const QString token = fixture.signInDemo();
    fixture.platform().browser->refuses = true;
    QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
    auto& helper = PaymentsHelper::instance();
    await(helper.openPayments(titleWithId(4)));
    QCOMPARE(helper.pending().size(), 0);
    // Nothing opened, so no opening time was stored.
    QCOMPARE(helper.openedAt(), 0);
    QCOMPARE(notices.size(), 1);
    const QString notice = notices.first().first().toString();
    QVERIFY2(notice.contains(fixture.server().baseUrl() + "/newapi/site/payment?id=4"),
             qPrintable(notice));
    QVERIFY(!notice.contains(token));
    // Earlier requests are cleared so the count below sees only what resume sends.
    fixture.server().clearRequests();
    helper.resume();
    // A request sent after it is answered; a re-check would have gone out before it.
    QVERIFY(await(TelegramLog::send(QStringLiteral("marker"))));
    QCOMPARE(oneBookRequests(fixture), 0);
}

void PaymentsAndReportsTest::resumeRechecksPendingTitles() {
    ServerFixture fixture;
    fixture.signInDemo();
    NetworkBloc catalogue;
    await(catalogue.synchronise()); // the library as after the start
    BooksDao& dao = *await(DbSingleton::instance().getDb());
    auto& helper = PaymentsHelper::instance();
    // The clock starts at 1,000,000 and moves only by the additions below, so the throttle and the
    // expiry depend on those steps and not on how long the test runs.
    qint64 now = 1'000'000;
    helper.setClock([&now] { return now; });
    const QString demo = fixture.server().config().demoLogin;
    QList<int> notOwned;
    for (const auto& title : fixture.server().catalogue().titles()) {
        if (!fixture.server().isPurchased(demo, title.id))
            notOwned << title.id;
    }
    // One title is needed to buy during the test and one to leave unbought.
    QVERIFY(notOwned.size() >= 2);
    const int bought = notOwned[0];
    const int notBought = notOwned[1];
    await(helper.openPayments(titleWithId(bought)));
    await(helper.openPayments(titleWithId(notBought)));
    // The purchase happens after both pages were opened, so the re-check is what finds it.
    fixture.server().purchase(demo, {bought});
    fixture.server().clearRequests();

    QSignalSpy changes(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged);
    helper.resume();
    helper.resume(); // within 3 seconds: dropped
    // One resume looked up both titles, giving two requests and two table changes; the second
    // resume added nothing.
    QTRY_COMPARE(oneBookRequests(fixture), 2);
    QTRY_COMPARE(changes.size(), 2);
    QCOMPARE(helper.pending().size(), 1);
    QCOMPARE(helper.pending().first().id, notBought);
    QCOMPARE(await(dao.getBook(bought)).value_or(Items()).purchased, 1);
    QCOMPARE(await(dao.getBook(notBought)).value_or(Items()).purchased, 0);

    // After the throttle interval, within 5 minutes: looked up again, still pending.
    now += PaymentsHelper::timeout; // exactly 5 minutes: not yet expired
    helper.resume();
    QTRY_COMPARE(changes.size(), 3);
    QCOMPARE(helper.pending().size(), 1);

    // Later than 5 minutes after the last opening (and one throttle interval after the last
    // re-check): stored once more and forgotten.
    now += PaymentsHelper::resumeInterval.count();
    helper.resume();
    QTRY_COMPARE(changes.size(), 4);
    QVERIFY(helper.pending().isEmpty());
}

void PaymentsAndReportsTest::resumeWithNothingPendingRequestsNothing() {
    ServerFixture fixture;
    auto& helper = PaymentsHelper::instance();
    // Nothing is pending, so no lookup goes out.
    helper.resume();
    QCOMPARE(oneBookRequests(fixture), 0);
    // The interval was not used up: a title opened now is re-checked at once.
    await(helper.openPayments(titleWithId(3)));
    // From here /v2/media answers 500, so the re-check below fails.
    fixture.server().addFault(
        testing::fault(QStringLiteral("/v2/media"), devserver::FaultKind::Status, 500));
    LogCapture log("zelvo.network");
    helper.resume();
    QTRY_COMPARE(oneBookRequests(fixture), 1);
    // The re-check has ended when its failure is logged.
    QTRY_VERIFY(log.warnings.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Re-checking a pending payment failed")));
    QCOMPARE(helper.pending().size(), 1); // a failing re-check keeps the title pending
}

void PaymentsAndReportsTest::reportArrivesWholeAndEscaped() {
    ServerFixture fixture;
    // The names contain &, < and >, which the report must turn into HTML entities.
    Preferences::instance().setFirstName(QStringLiteral("Ali & <Vali>"));
    Preferences::instance().setLastName(QStringLiteral("Karimov"));
    Items item = titleWithId(12);
    item.title = QStringLiteral("Tom & Jerry #2 <draft>");
    item.mtype = QStringLiteral("audiobook");
    QSignalSpy received(&fixture.server(), &devserver::DevServer::botReportReceived);
    await(
        TelegramLog::sendBookOpenError(item, QStringLiteral("page 3:\nno such table & more"),
                                       [](Items) -> QCoro::Task<QString> { co_return QString(); }));
    QTRY_COMPARE(received.size(), 1);
    const auto report = fixture.server().botReports().last();
    QCOMPARE(report.token, QStringLiteral("dev-bot-token"));
    QCOMPARE(report.parseMode, QStringLiteral("html"));
    const QStringList lines = report.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[0], QStringLiteral("    -----BOOK EXCEPTION-----"));
    QCOMPARE(lines[1], QStringLiteral("    "));
    QCOMPARE(lines[2], QStringLiteral("    book name : Tom &amp; Jerry #2 &lt;draft&gt;"));
    QCOMPARE(lines[3], QStringLiteral("    tasix : null"));
    QCOMPARE(lines[4], QStringLiteral("    tasixUrl : null"));
    QCOMPARE(lines[5], QStringLiteral("    awsUrl : null"));
    QCOMPARE(lines[6], QStringLiteral("    fileSize : "));
    QVERIFY(lines[7].startsWith(QStringLiteral("    date : ")));
    QCOMPARE(lines[8], QStringLiteral("    user : Ali &amp; &lt;Vali&gt; Karimov  "));
    QCOMPARE(lines[10], QStringLiteral("    error : page 3:"));
    QCOMPARE(lines[11], QStringLiteral("no such table &amp; more"));
    QCOMPARE(lines.last(), QStringLiteral("    "));
}

void PaymentsAndReportsTest::failedReportGivesFalse() {
    ServerFixture fixture;
    // The first send succeeds; then every path answers 500; then the bot host points to port 1 on
    // the local machine. Both failures give false instead of throwing.
    QVERIFY(await(TelegramLog::send(QStringLiteral("ok"))));
    fixture.server().addFault(
        testing::fault(QStringLiteral("*"), devserver::FaultKind::Status, 500));
    QVERIFY(!await(TelegramLog::send(QStringLiteral("refused"))));
    qputenv("ZELVO_BOT_API_HOST", "http://127.0.0.1:1");
    QVERIFY(!await(TelegramLog::send(QStringLiteral("unreachable"))));
}

QTEST_GUILESS_MAIN(PaymentsAndReportsTest)
#include "tst_payments_and_reports.moc"
