/*
 * Drives desktop sign-in through an outside provider against the local development server, which
 * here plays both the provider's consent pages and the publisher's API. After a login starts, the
 * cubit or login page opens an authorisation address carrying a random state, then polls the
 * server with that state on each clock tick until the sign-in completes or the attempt runs out. A
 * hand-moved clock stands in for real time, so each test decides exactly when a poll goes out.
 * Each test then waits for the server to count that poll and for every answer to arrive before
 * checking preferences, dialogs and request counts.
 */
#include "AccountsFixture.h"
#include "AwaitTask.h"
#include "DevServer.h"
#include "ScriptedBrowser.h"
#include "accounts/LoginPage.h"
#include "accounts/PollClock.h"
#include "accounts/SocialLoginDesktop.h"
#include "accounts/SocialLoginDesktopCubit.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"

#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>

using namespace zelvo;
using testing::AccountsFixture;

namespace {

// A poll clock the test moves by hand: each move ticks once, and the wait before a poll is
// over at once.
class ManualClock : public PollClock {
public:
    // The period argument is ignored; starting resets the elapsed time, so a new attempt counts
    // from zero.
    void start(int) override {
        active_ = true;
        elapsed_ = 0;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    qint64 elapsedMs() const override { return elapsed_; }
    // The wait finishes without suspending, so a poll never waits for real time.
    QCoro::Task<> wait(int) override { co_return; }

    // The time is added even while stopped, but a tick is emitted only while the clock is active,
    // so a stopped poll sends nothing more however far the clock moves.
    void advance(qint64 milliseconds) {
        elapsed_ += milliseconds;
        if (active_)
            Q_EMIT tick();
    }

private:
    bool active_ = false;
    qint64 elapsed_ = 0;
};

// Gives an empty string when the address is empty or has no state item, as it is when nothing was
// opened.
QString stateOf(const QUrl& address) {
    return QUrlQuery(address).queryItemValue(QStringLiteral("state"));
}

} // namespace

class TestProviderSignIn : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsFixture> accounts_;
    std::unique_ptr<ManualClock> clock_;

    AccountsFixture& f() { return *accounts_; }
    QUrl lastOpened() const {
        // The test platform's browser only records the addresses it was asked to open.
        const auto& opened = accounts_->fixture().platform().browser->opened;
        return opened.isEmpty() ? QUrl() : opened.last();
    }
    // Moves the clock one period on and waits for that tick's poll to be answered.
    void tick(const QString& state, qint64 milliseconds = SocialLoginDesktopCubit::pollPeriodMs) {
        // The count is taken before the move, so the wait looks for exactly one new poll; a tick
        // that sends none fails after ten seconds.
        const int before = f().server().providerPollCount(state);
        clock_->advance(milliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(f().server().providerPollCount(state), before + 1, 10000);
        // The poll's answer may still be on its way when the server counts the request, so the
        // test also waits for the application's answers before going on.
        answerAfterEverySent();
    }
    // Sends a request of its own and waits for its answer: what the application sent before it
    // has reached the server, and the answers to it have come back, by then.
    static void answerAfterEverySent() {
        ApiService marker;
        // QVERIFY returns from this helper only; the calling test still goes on, but it is already
        // marked failed.
        QVERIFY(testing::await(marker.getAllAuthors(), std::chrono::seconds(20)).items.has_value());
    }
    // The login page gets the raw clock pointer, so the clock must outlive the page.
    LoginPage* openLogin() { return LoginPage::show(&f().window(), {}, clock_.get()); }
    static QPushButton* providerButton(LoginPage* page, const char* provider) {
        // Provider buttons are found by object name, such as provider_Google; a missing one gives
        // null and the click then fails.
        return page->providers()->findChild<QPushButton*>(QStringLiteral("provider_") +
                                                          QLatin1String(provider));
    }

private Q_SLOTS:
    void init() {
        // The fixture comes first because the provider host variables below need its server's
        // address.
        accounts_ = std::make_unique<AccountsFixture>();
        clock_ = std::make_unique<ManualClock>();
        for (const char* name :
             {"ZELVO_GOOGLE_AUTH_HOST", "ZELVO_FACEBOOK_AUTH_HOST", "ZELVO_YANDEX_AUTH_HOST"})
            qputenv(name, f().server().baseUrl().toUtf8());
    }
    void cleanup() {
        // The fixture, with its window and the login pages shown on it, goes before the clock
        // those pages were handed.
        accounts_.reset();
        clock_.reset();
    }

    void authorisationAddresses() {
        // The expected addresses are exact strings, so parameter order and the scope separators
        // matter. Yandex's address has no redirect_uri and no scope.
        const QString site = f().server().baseUrl();
        QCOMPARE(SocialLoginDesktopCubit::authorizationUrl("Google", "s-1").toString(),
                 site +
                     "/o/oauth2/auth?client_id=dev-google-client&response_type=code"
                     "&redirect_uri=" +
                     site +
                     "/qolvira/newapi/google&scope=email+profile"
                     "&state=s-1");
        QCOMPARE(SocialLoginDesktopCubit::authorizationUrl("Facebook", "s-2").toString(),
                 site +
                     "/v2.10/dialog/oauth?client_id=dev-facebook-client&response_type=code"
                     "&redirect_uri=" +
                     site +
                     "/qolvira/newapi/facebook"
                     "&scope=public_profile,email&state=s-2");
        QCOMPARE(SocialLoginDesktopCubit::authorizationUrl("Yandex", "s-3").toString(),
                 site + "/authorize?client_id=dev-yandex-client&response_type=code&state=s-3");
    }

    void pollRunsOutAfterTwentyOnePolls() {
        SocialLoginDesktopCubit cubit(clock_.get());
        QSignalSpy states(&cubit, &SocialLoginDesktopCubit::stateChanged);
        cubit.googleLogin();
        const QString state = stateOf(lastOpened());
        const QUuid uuid(state);
        // The state must be a random (version 4) UUID of the standard variant.
        QCOMPARE(uuid.version(), QUuid::Random);
        QCOMPARE(uuid.variant(), QUuid::DCE);
        QCOMPARE(cubit.state(), SocialLoginDesktopCubit::State::loading);
        // Twenty polls, one each period, leave the attempt loading.
        for (int poll = 1; poll <= 20; ++poll)
            tick(state);
        QCOMPARE(cubit.state(), SocialLoginDesktopCubit::State::loading);
        tick(state); // the 21st tick ends the attempt; its poll still goes out
        QCOMPARE(cubit.state(), SocialLoginDesktopCubit::State::initial);
        // The clock is stopped by now, so this move emits no tick and the count stays at 21.
        clock_->advance(SocialLoginDesktopCubit::pollPeriodMs);
        answerAfterEverySent();
        QCOMPARE(f().server().providerPollCount(state), 21);
        // Exactly two state changes: initial to loading at the press, loading back to initial when
        // the attempt ends.
        QCOMPARE(states.size(), 2);
        // The server never completed this sign-in, so no token may have been stored.
        QVERIFY(Preferences::instance().getToken().isEmpty());
    }

    void aLateTickCountsTheMissedPeriods() {
        SocialLoginDesktopCubit cubit(clock_.get());
        cubit.yandexLogin();
        const QString state = stateOf(lastOpened());
        tick(state);
        // A single late tick makes the attempt count the elapsed time rather than the ticks, so
        // the second poll is also the last.
        tick(state, 60000); // the 21st period: the last poll
        QCOMPARE(cubit.state(), SocialLoginDesktopCubit::State::initial);
        clock_->advance(3000);
        answerAfterEverySent();
        // Only the two polls went out: the one at each tick.
        QCOMPARE(f().server().providerPollCount(state), 2);
    }

    void aSecondPressPollsOnlyTheNewState() {
        SocialLoginDesktopCubit cubit(clock_.get());
        cubit.googleLogin();
        const QString google = stateOf(lastOpened());
        // A second press before any poll starts a new attempt with a fresh state.
        cubit.facebookLogin();
        const QString facebook = stateOf(lastOpened());
        QVERIFY(google != facebook);
        tick(facebook);
        tick(facebook);
        // The first state is dropped at once and never reaches the server.
        QCOMPARE(f().server().providerPollCount(google), 0);
        // The provider name follows the latest press.
        QCOMPARE(cubit.providerName(), QString("Facebook"));
    }

    void thePollOutlivesTheDialog() {
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        LoginPage* page = openLogin();
        QTest::mouseClick(providerButton(page, "Google"), Qt::LeftButton);
        const QString state = stateOf(lastOpened());
        // Escape closes the login dialog, but the cubit's polling keeps running.
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_COMPARE(f().openDialogs(), 0);
        // This first poll is answered before the server knows of a sign-in, so it signs nobody in.
        tick(state);
        f().server().completeProviderSignIn(state, "Google", "google.reader@zelvo.test");
        tick(state);
        // Only the poll after completeProviderSignIn brings back the token; QTRY waits for its
        // handling.
        QTRY_VERIFY(!Preferences::instance().getToken().isEmpty());
        QCOMPARE(Preferences::instance().getUsername(), QString("google.reader@zelvo.test"));
        QCOMPARE(Preferences::instance().getFirstName(), QString("Google"));
        // signedInChanged fires once for the whole sign-in.
        QCOMPARE(redraws.size(), 1);
        answerAfterEverySent();
        QCOMPARE(f().requestCount("/v2/media"), 0); // no synchronisation without the dialog
        // The poll stopped with the sign-in.
        clock_->advance(3000);
        answerAfterEverySent();
        // No third poll: the two ticks above are all that reached the server.
        QCOMPARE(f().server().providerPollCount(state), 2);
    }

    // The whole round trip, with a scripted HTTP client in place of the browser.
    void roundTripThroughTheProvidersPages_data() {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("receivingPath");
        // Each row pairs a provider name with the receiving path its consent form redirects to.
        QTest::newRow("Google") << "Google"
                                << "/qolvira/newapi/google";
        QTest::newRow("Facebook") << "Facebook"
                                  << "/qolvira/newapi/facebook";
        QTest::newRow("Yandex") << "Yandex"
                                << "/qolvira/newapi/yandex";
    }
    void roundTripThroughTheProvidersPages() {
        QFETCH(QString, provider);
        QFETCH(QString, receivingPath);
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        LoginPage* page = openLogin();
        QTest::mouseClick(providerButton(page, qPrintable(provider)), Qt::LeftButton);
        const QUrl authorisation = lastOpened();
        const QString state = stateOf(authorisation);
        testing::ScriptedBrowser browser;
        // The scripted browser fetches the authorisation address as a browser would and keeps the
        // page for the form submission.
        const auto consent = browser.visit(authorisation);
        QCOMPARE(consent.status, 200);
        QVERIFY(consent.html.contains("id=\"allow\""));
        const QString login = provider.toLower() + ".reader@zelvo.test";
        // Submitting the consent form follows the redirect to the receiving path, where the server
        // turns the code into a completed sign-in for the state.
        const auto done = browser.submitForm(consent, {{"login", login}});
        QCOMPARE(done.status, 200);
        QCOMPARE(done.url.path(), receivingPath);
        QVERIFY(done.html.contains("signedIn"));
        // The code is good once only.
        QCOMPARE(browser.visit(done.url).status, 400);
        // The poll after the browser round trip finds the sign-in done; the dialog then closes and
        // the preferences are filled.
        tick(state);
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(Preferences::instance().getUsername(), login);
        // The first name stored is the provider's name, as the local server reports it.
        QCOMPARE(Preferences::instance().getFirstName(), provider);
        QVERIFY(!Preferences::instance().getToken().isEmpty());
        QCOMPARE(redraws.size(), 1);
        // Unlike sign-in without a dialog, a sign-in through the open dialog starts a catalogue
        // synchronisation.
        QTRY_VERIFY_WITH_TIMEOUT(f().requestCount("/v2/media") > 0, 10000);
    }

    void theStandInRefusesForeignAndForgedRequests() {
        testing::ScriptedBrowser browser;
        const QString site = f().server().baseUrl();
        const QString foreign = site +
                                "/o/oauth2/auth?client_id=c&response_type=code"
                                "&redirect_uri=http://evil.test/qolvira/newapi/google&state=s";
        // An authorisation request whose redirect_uri points at another host is refused with 400.
        QCOMPARE(browser.visit(QUrl(foreign)).status, 400);
        // A code the server never issued is refused at the receiving address.
        QCOMPARE(browser.visit(QUrl(site + "/qolvira/newapi/google?code=made-up&state=s")).status,
                 400);
        // A Google code does not pass for Facebook's receiving address.
        const auto consent = browser.visit(
            SocialLoginDesktopCubit::authorizationUrl("Google", QStringLiteral("s-google")));
        // The final false keeps the browser from following the redirect, so the code's location is
        // read instead of spent.
        const auto redirect = browser.submitForm(consent, {{"login", "x@zelvo.test"}}, false);
        QCOMPARE(redirect.status, 302);
        QUrl crossed = redirect.location;
        crossed.setPath("/qolvira/newapi/facebook");
        QCOMPARE(browser.visit(crossed).status, 400);
        // The refused visit on the wrong path still used up the code, so its own receiving address
        // now refuses it too.
        QCOMPARE(browser.visit(redirect.location).status, 400); // spent by the try above
    }

    // Once in a real browser when one is installed: Chromium without a window, driven through
    // its DevTools pipe by a small script.
    void roundTripInHeadlessChromium() {
        // The test runs only when both programs are on the search path.
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (chromium.isEmpty() || python.isEmpty())
            QSKIP("Chromium (or python3) is not installed");
        LoginPage* page = openLogin();
        QTest::mouseClick(providerButton(page, "Google"), Qt::LeftButton);
        const QUrl authorisation = lastOpened();
        const QString state = stateOf(authorisation);
        QTemporaryDir profile;
        QProcess driver;
        driver.setProcessChannelMode(QProcess::MergedChannels);
        // ZELVO_CHROMIUM_DRIVER is the path of the driver script, set when building; it gets the
        // browser, a throwaway profile folder, the authorisation address and the login to submit.
        driver.start(python,
                     {QStringLiteral(ZELVO_CHROMIUM_DRIVER), chromium, profile.path(),
                      authorisation.toString(), QStringLiteral("chromium.reader@zelvo.test")});
        QVERIFY(driver.waitForStarted());
        // Up to ninety seconds for the browser to go through the consent page; the merged output
        // is shown if the script fails.
        QTRY_VERIFY_WITH_TIMEOUT(driver.state() == QProcess::NotRunning, 90000);
        const QByteArray output = driver.readAll();
        QVERIFY2(driver.exitCode() == 0, output.constData());
        // The browser has completed the sign-in on the server; one poll brings it into the
        // application.
        tick(state);
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(Preferences::instance().getUsername(), QString("chromium.reader@zelvo.test"));
    }
};

// QTEST_MAIN builds a widget application here, which the login page and its buttons need.
QTEST_MAIN(TestProviderSignIn)
#include "tst_provider_sign_in.moc"
