/*
 * Tests the compact sign-in page's row of Google, Facebook and Apple buttons against a local
 * publisher server, with scripted provider plugins registered before each test. Each test scripts
 * what the plugins hand back, presses a button, then checks the requests the server recorded, what
 * Preferences stored, the cubit's state and the snackbar texts. Sent multipart forms are split
 * into ordered name/value pairs by the helpers below, so both field order and values can be
 * compared. `init` builds a fresh fixture and registry entries for every test row, and `cleanup`
 * drops them, so no test sees another's plugins or faults.
 */
#include "AccountsFixture.h"
#include "AwaitTask.h"
#include "LogCapture.h"
#include "ScriptedProviders.h"
#include "UnavailableAppleSignIn.h"
#include "UnavailableFacebookLogin.h"
#include "UnavailableGoogleSignIn.h"
#include "accounts/AccountRequests.h"
#include "accounts/SocialLoginRepo.h"
#include "compact/SocialLogin.h"
#include "kit/Look.h"
#include "kit/SnackBar.h"
#include "network/ClientIdentity.h"
#include "network/DeviceKey.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/BuildSettings.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zelvo;
using namespace zelvo::testing;
using Provider = ScLoginCubit::Provider;
using FormFields = QList<QPair<QString, QString>>;

namespace {

// The fields of a multipart form in the order they were sent.
FormFields formFieldsInOrder(const devserver::RecordedRequest& request) {
    // The boundary is whatever follows "boundary=" (9 characters), e.g. "multipart/form-data;
    // boundary=abc" gives "abc".
    QByteArray type = request.header("content-type");
    QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    // A quoted boundary such as boundary="abc" is unquoted to abc.
    boundary.replace('"', "");
    const QByteArray delimiter = "--" + boundary;
    FormFields fields;
    // Each part lies between one delimiter and the next. The closing "--abc--" also matches the
    // delimiter, but nothing follows it, so the loop ends there.
    qsizetype at = request.body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype partStart = at + delimiter.size();
        const qsizetype next = request.body.indexOf(delimiter, partStart);
        if (next < 0)
            break;
        // The part still starts with the line end after the delimiter, followed by its headers.
        const QByteArray part = request.body.mid(partStart, next - partStart);
        // A blank line (CRLF CRLF) ends the part headers. The value starts 4 bytes later.
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(headEnd);
        // Skips the 6 characters of name=" so that, e.g., name="service" yields service.
        const qsizetype nameAt = head.indexOf("name=\"") + 6;
        const QByteArray name = head.mid(nameAt, head.indexOf('"', nameAt) - nameAt);
        QByteArray value = part.mid(headEnd + 4);
        value.chop(2); // the line end before the next delimiter
        fields.append({QString::fromUtf8(name), QString::fromUtf8(value)});
        // The next delimiter becomes the start of the following part.
        at = next;
    }
    return fields;
}

// Keeps send order, so a comparison against an expected list also checks the order of the fields.
QStringList namesOf(const FormFields& fields) {
    QStringList names;
    for (const auto& field : fields)
        names << field.first;
    return names;
}

// The first field with that name wins. An absent field gives a null QString, which equals the
// empty appleEmail of the Apple row without e-mail.
QString valueOf(const FormFields& fields, const QString& name) {
    for (const auto& field : fields) {
        if (field.first == name)
            return field.second;
    }
    return {};
}

} // namespace

// The compact sign-in page's row of native provider sign-ins, against the local publisher
// server, with scripted provider services handing over tokens its provider stand-in issued.
class NativeProviderSignInTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsFixture> fixture_;
    // Point into plugins the registry took ownership of in init. They are used only between init
    // and cleanup.
    ScriptedGoogleSignIn* google_ = nullptr;
    ScriptedFacebookLogin* facebook_ = nullptr;
    ScriptedAppleSignIn* apple_ = nullptr;

    AccountsFixture& f() { return *fixture_; }
    Preferences& preferences() { return Preferences::instance(); }

    // Places the row inside the fixture's window at y 600, 1200 by 120, and shows it so its
    // buttons can be pressed.
    SocialLogin* showRow() {
        auto* row = SocialLogin::page(&f().window());
        row->setGeometry(0, 600, 1200, 120);
        row->show();
        return row;
    }

    // Each provider hands over a token the server's stand-in issued for the login.
    QString scriptSuccess(Provider provider, const QString& login,
                          const QString& appleEmail = QString()) {
        // The server issues the token for this provider name and login, so it accepts the token
        // later. The same token goes to all three plugins, so any pressed button yields it.
        const QString token =
            f().server().issueProviderToken(ScLoginCubit::providerName(provider), login);
        google_->idToken = token;
        facebook_->result = {platform::FacebookLoginPlugin::Status::success,
                             platform::FacebookLoginPlugin::AccessToken{token, "fb-user-1"},
                             {}};
        // An empty appleEmail becomes nullopt, so the Apple credential carries no e-mail.
        apple_->credential = platform::AppleSignInPlugin::Credential{
            appleEmail.isEmpty() ? std::nullopt : std::optional(appleEmail), token};
        return token;
    }

    // Counts requests the server received on the social login path.
    int socialSignUps() const { return fixture_->requestCount(SocialLoginRepo::path); }

private Q_SLOTS:
    // Qt runs this before every test function and every data row, so each gets a new fixture and
    // newly registered plugins.
    void init() {
        fixture_ = std::make_unique<AccountsFixture>();
        auto& registry = f().fixture().platform().registry();
        auto google = std::make_unique<ScriptedGoogleSignIn>();
        google_ = google.get();
        registry.add(std::move(google));
        auto facebook = std::make_unique<ScriptedFacebookLogin>();
        facebook_ = facebook.get();
        registry.add(std::move(facebook));
        auto apple = std::make_unique<ScriptedAppleSignIn>();
        apple_ = apple.get();
        registry.add(std::move(apple));
        // Translations must be ready before qtTrId is used to build the expected notices.
        await(Localization::instance().ensureInitialized());
        // Preset names let the tests check that a sign-in leaves them as they were.
        preferences().setFirstName(QStringLiteral("Oldingi"));
        preferences().setLastName(QStringLiteral("Familiya"));
    }
    void cleanup() { fixture_.reset(); }

    void sendsEachProvidersFormAndSignsIn_data() {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QString>("appleEmail");
        QTest::addColumn<QStringList>("fieldNames");
        // Fields every provider sends, in send order. Apple appends email (only when it has one)
        // and jwt.
        const QStringList common{"service", "deviceKey", "os", "ver", "type", "token"};
        QTest::newRow("Google") << Provider::google << QString() << common;
        QTest::newRow("Facebook") << Provider::facebook << QString() << common;
        QTest::newRow("Apple with e-mail")
            << Provider::apple << "apple.native@zelvo.test" << common + QStringList{"email", "jwt"};
        QTest::newRow("Apple without e-mail")
            << Provider::apple << QString() << common + QStringList{"jwt"};
    }

    void sendsEachProvidersFormAndSignsIn() {
        QFETCH(Provider, provider);
        QFETCH(QString, appleEmail);
        QFETCH(QStringList, fieldNames);
        const QString name = ScLoginCubit::providerName(provider);
        const QString login = name.toLower() + ".native@zelvo.test";
        const QString providerToken = scriptSuccess(provider, login, appleEmail);
        SocialLogin* row = showRow();
        QSignalSpy signedIn(row, &SocialLogin::signedIn);
        AccountsFixture::press(row->button(provider));
        // The flow is asynchronous, so the test polls until signedIn fires once.
        QTRY_COMPARE(signedIn.size(), 1);

        const auto sent = f().fixture().requestsTo(SocialLoginRepo::path);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].header("content-type").startsWith("multipart/form-data"));
        // The form goes out without any authorization header.
        QVERIFY(sent[0].header("authorization").isEmpty());
        const FormFields fields = formFieldsInOrder(sent[0]);
        QCOMPARE(namesOf(fields), fieldNames);
        // Expected service codes: Google 2, Facebook 1, anything else (Apple) 4.
        const QString service = provider == Provider::google     ? "2"
                                : provider == Provider::facebook ? "1"
                                                                 : "4";
        QCOMPARE(valueOf(fields, "service"), service);
        QCOMPARE(valueOf(fields, "deviceKey"), await(DeviceKey::get()));
        QCOMPARE(valueOf(fields, "os"), QString("macos"));
        QCOMPARE(valueOf(fields, "ver"), await(ClientIdentity::applicationVersion()));
        QCOMPARE(valueOf(fields, "type"), QString("zelvoebook"));
        if (provider == Provider::apple) {
            // For Apple, the token field carries the build's Apple form token, and the provider's
            // token moves to jwt.
            QCOMPARE(valueOf(fields, "token"), BuildSettings::appleFormToken());
            QCOMPARE(valueOf(fields, "email"), appleEmail);
            QCOMPARE(valueOf(fields, "jwt"), providerToken);
            // Apple is asked exactly once, for the email scope alone.
            QCOMPARE(apple_->scopesAsked, QList<QList<platform::AppleSignInPlugin::Scope>>{
                                              {platform::AppleSignInPlugin::Scope::email}});
        } else {
            QCOMPARE(valueOf(fields, "token"), providerToken);
        }
        if (provider == Provider::google) {
            // Configured with the build's client id, then the account chosen before is
            // forgotten before the user chooses.
            QCOMPARE(google_->calls,
                     QStringList({"configure", "signOut", "signIn", "authentication"}));
            // The client id comes from the build settings, and no extra scopes are requested.
            QCOMPARE(google_->configuration.clientId, BuildSettings::googleClientId());
            QVERIFY(google_->configuration.scopes.isEmpty());
        }
        if (provider == Provider::facebook)
            QCOMPARE(facebook_->permissionsAsked, QList<QStringList>{{"email"}});

        // The server's sign-in and the login are stored; the names stored before stay.
        const QString stored = preferences().getToken();
        // The stored token is the server's session, not the provider token that was sent.
        QVERIFY(!stored.isEmpty() && stored != providerToken);
        QCOMPARE(preferences().getUsername(), login);
        QCOMPARE(preferences().getFirstName(), QString("Oldingi"));
        QCOMPARE(preferences().getLastName(), QString("Familiya"));
        QCOMPARE(row->cubit()->state(), ScLoginCubit::State::success);
        // The synchronisation that follows goes out with the new sign-in.
        QTRY_VERIFY(!f().fixture().requestsTo("/v2/media").isEmpty());
        QCOMPARE(f().fixture().requestsTo("/v2/media").first().header("authorization"),
                 "Bearer " + stored.toUtf8());
    }

    // Six server or network answers, each of which must leave nothing signed in.
    void answersThatSignNobodyInStoreNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("status 500") << "500";
        QTest::newRow("token the server refuses (403)") << "refused";
        QTest::newRow("status not the boolean true") << "wrong types";
        QTest::newRow("no session_id") << "no session_id";
        QTest::newRow("unreadable") << "malformed";
        QTest::newRow("site host unreachable") << "unreachable";
    }

    void answersThatSignNobodyInStoreNothing() {
        QFETCH(QString, answer);
        const QString path = QString::fromLatin1(SocialLoginRepo::path);
        // Google is scripted to succeed, so the scripted answer is the only cause of failure.
        scriptSuccess(Provider::google, "kept.out@zelvo.test");
        // A preset username shows that a failed sign-in keeps it.
        preferences().setUsername(QStringLiteral("before@zelvo.test"));
        // The 500, wrong-types and malformed rows add a server fault. The refused row swaps in a
        // token the server never issued. The unreachable row points the site host at port 1 on
        // loopback, so no request reaches the server.
        if (answer == "500")
            f().server().addFault(fault(path, devserver::FaultKind::Status, 500));
        else if (answer == "refused")
            google_->idToken = QStringLiteral("a-token-nobody-issued");
        else if (answer == "wrong types")
            f().server().addFault(fault(path, devserver::FaultKind::WrongTypes, 200));
        else if (answer == "malformed")
            f().server().addFault(fault(path, devserver::FaultKind::MalformedJson, 200));
        else if (answer == "unreachable")
            qputenv("ZELVO_SITE_HOST", "http://127.0.0.1:1");
        // The answer comes back with status 200 but without data.session_id.
        if (answer == "no session_id") {
            auto missing = fault(path, devserver::FaultKind::MissingKey, 200);
            missing.key = QStringLiteral("data.session_id");
            f().server().addFault(missing);
        }
        SocialLogin* row = showRow();
        QSignalSpy failed(row->cubit(), &ScLoginCubit::signInFailed);
        QSignalSpy signedIn(row, &SocialLogin::signedIn);
        AccountsFixture::press(row->button(Provider::google));
        QTRY_COMPARE(failed.size(), 1);

        // The failure notice names the provider, here Google.
        const QString notice = qtTrId("login.provider_failed").arg("Google");
        QCOMPARE(failed.first().first().toString(), notice);
        QTRY_VERIFY(f().snackbarTexts().contains(notice));
        QCOMPARE(signedIn.size(), 0);
        // Only the unreachable row never reaches the server.
        QCOMPARE(socialSignUps(), answer == "unreachable" ? 0 : 1);
        QCOMPARE(preferences().getToken(), QString());
        QCOMPARE(preferences().getUsername(), QString("before@zelvo.test"));
        // After a failure the cubit goes back to initial, not to an error state.
        QCOMPARE(row->cubit()->state(), ScLoginCubit::State::initial);
        QVERIFY(!row->cubit()->isSigningIn());
        QVERIFY(f().fixture().requestsTo("/v2/media").isEmpty());
    }

    // The user cancels in the provider's window, or the service reports a failure: no notice.
    void providerEndingsWithoutATokenShowNothing_data() {
        QTest::addColumn<Provider>("provider");
        QTest::newRow("Google: no account chosen") << Provider::google;
        QTest::newRow("Facebook: cancelled") << Provider::facebook;
        QTest::newRow("Apple: cancelled") << Provider::apple;
    }

    // All three plugins end without a token: Google and Apple have nothing set, and Facebook
    // reports cancelled.
    void providerEndingsWithoutATokenShowNothing() {
        QFETCH(Provider, provider);
        google_->idToken.reset();
        facebook_->result = {platform::FacebookLoginPlugin::Status::cancelled, std::nullopt, {}};
        apple_->credential.reset();
        SocialLogin* row = showRow();
        QSignalSpy failed(row->cubit(), &ScLoginCubit::signInFailed);
        AccountsFixture::press(row->button(provider));
        // No signal marks this ending, so the test polls until the flow has stopped.
        QTRY_VERIFY(!row->cubit()->isSigningIn());
        QCOMPARE(failed.size(), 0);
        QCOMPARE(socialSignUps(), 0);
        QCOMPARE(preferences().getToken(), QString());
    }

    void aSecondPressDuringAFlowIsIgnored() {
        scriptSuccess(Provider::google, "first.press@zelvo.test");
        // A held gate keeps Google's sign-in open until it is released.
        google_->gate.held = true;
        SocialLogin* row = showRow();
        QSignalSpy signedIn(row, &SocialLogin::signedIn);
        AccountsFixture::press(row->button(Provider::google));
        // signIn is reached during the press itself, so it is counted without waiting.
        QCOMPARE(google_->calls.count("signIn"), 1);
        QVERIFY(row->cubit()->isSigningIn());

        // Presses on every button, Google included, arrive while the first flow runs. They must
        // start nothing.
        for (Provider other : {Provider::facebook, Provider::apple, Provider::google})
            AccountsFixture::press(row->button(other));
        QCOMPARE(google_->calls.count("signIn"), 1);
        QVERIFY(facebook_->permissionsAsked.isEmpty());
        QVERIFY(apple_->scopesAsked.isEmpty());

        // Releasing the gate lets the first flow finish as a single sign-in.
        google_->gate.release();
        QTRY_COMPARE(signedIn.size(), 1);
        QCOMPARE(socialSignUps(), 1);
        QCOMPARE(preferences().getUsername(), QString("first.press@zelvo.test"));
        QVERIFY(!row->cubit()->isSigningIn());
    }

    void aFlowWhoseRowIsGoneStoresNothing_data() {
        QTest::addColumn<bool>("whileTheSiteHostAnswers");
        QTest::newRow("closed while the provider's window is open") << false;
        QTest::newRow("closed while the site host answers") << true;
    }

    void aFlowWhoseRowIsGoneStoresNothing() {
        QFETCH(bool, whileTheSiteHostAnswers);
        // Captures this logging category so the warning about the abandoned flow can be checked.
        LogCapture log("zelvo.accounts");
        scriptSuccess(Provider::google, "gone.row@zelvo.test");
        // A QPointer turns null when the row is deleted, so the test can see it is gone.
        QPointer<SocialLogin> row = showRow();
        if (whileTheSiteHostAnswers) {
            // The answer would come long after the row is gone; the test never waits for it.
            auto slow =
                fault(QString::fromLatin1(SocialLoginRepo::path), devserver::FaultKind::Slow, 200);
            // 600000 ms, ten minutes, which is far past any wait in the test.
            slow.delayMs = 600000;
            f().server().addFault(slow);
            // With the row as context, the row is deleted once the server receives the request,
            // before the delayed answer arrives.
            connect(&f().server(), &devserver::DevServer::requestReceived, row,
                    [row](const devserver::RecordedRequest& request) {
                        if (request.path == QLatin1String(SocialLoginRepo::path))
                            row->deleteLater();
                    });
        } else {
            // Otherwise the flow is held inside Google's sign-in, so the row is deleted while the
            // provider's window is open.
            google_->gate.held = true;
        }
        AccountsFixture::press(row->button(Provider::google));
        if (!whileTheSiteHostAnswers) {
            // The row is deleted before the gate opens, so the provider's answer arrives after the
            // row is gone.
            delete row;
            google_->gate.release();
        }
        QTRY_VERIFY(row.isNull());
        QTRY_VERIFY(log.warnings.join('\n').contains("nothing is s"));
        // Only the slow-answer row gets as far as sending the form.
        QCOMPARE(socialSignUps(), whileTheSiteHostAnswers ? 1 : 0);
        QCOMPARE(preferences().getToken(), QString());
        // This test sets no username, so it must remain empty.
        QCOMPARE(preferences().getUsername(), QString());
    }

    void servicesThisComputerLacksSayWhenPressed_data() {
        QTest::addColumn<Provider>("provider");
        QTest::newRow("Google") << Provider::google;
        QTest::newRow("Facebook") << Provider::facebook;
        QTest::newRow("Apple") << Provider::apple;
    }

    // These plugins are registered after the scripted ones in init. The test expects the
    // unavailable notice, so the row must pick up these later registrations.
    void servicesThisComputerLacksSayWhenPressed() {
        QFETCH(Provider, provider);
        auto& registry = f().fixture().platform().registry();
        registry.add(std::make_unique<host::UnavailableGoogleSignIn>());
        registry.add(std::make_unique<host::UnavailableFacebookLogin>());
        registry.add(std::make_unique<host::UnavailableAppleSignIn>());
        SocialLogin* row = showRow();
        AccountsFixture::press(row->button(provider));
        const QString notice =
            qtTrId("login.provider_unavailable").arg(ScLoginCubit::providerName(provider));
        QVERIFY(notice.contains(ScLoginCubit::providerName(provider)));
        // Exactly one snackbar, the unavailable notice, is shown.
        QTRY_COMPARE(f().snackbarTexts(), QStringList{notice});
        QVERIFY(!row->cubit()->isSigningIn());
        // The row stays visible after a missing service is reported.
        QVERIFY(row->isVisible());
        QCOMPARE(socialSignUps(), 0);
        QCOMPARE(preferences().getToken(), QString());
    }

    void rowIsNamedAndWorkedByKeyboard() {
        // A held gate keeps the keyboard-started Apple flow running, so isSigningIn can be
        // checked.
        apple_->gate.held = true;
        SocialLogin* row = showRow();
        QCOMPARE(row->findChild<QLabel*>("orText")->text(), qtTrId("login.or"));
        QStringList names;
        for (Provider provider : {Provider::google, Provider::facebook, Provider::apple})
            names << row->button(provider)->accessibleName();
        QCOMPARE(names, QStringList({"Google", "Facebook", "Apple"}));

        // The window must be active for focus and key clicks to reach the buttons.
        f().window().activateWindow();
        row->button(Provider::google)->setFocus();
        // Tab moves from Google to Facebook, then from Facebook to Apple.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row->button(Provider::facebook));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row->button(Provider::apple));
        // Space presses the focused Apple button, which asks Apple once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(apple_->scopesAsked.size(), 1);
        QVERIFY(row->cubit()->isSigningIn());
    }

    // On a phone-sized page, light and dark, with the notice of a missing service shown. With
    // ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG to be looked at.
    void fitsANarrowPageInBothLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void fitsANarrowPageInBothLooks() {
        QFETCH(bool, dark);
        // toggleTheme flips the theme, so it is called only when the current look differs from the
        // row's.
        if (AppSettingsNotifier::instance().isDark() != dark)
            AppSettingsNotifier::instance().toggleTheme();
        // Apple is made unavailable, so pressing its button brings up a snackbar on the narrow
        // page.
        f().fixture().platform().registry().add(std::make_unique<host::UnavailableAppleSignIn>());
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        // The page is filled with the current look's login card colour, so the screenshots show
        // the row on its real background.
        palette.setColor(QPalette::Window, Look::current().loginCard);
        page.setPalette(palette);
        // Stretches above and below centre the row vertically on the page.
        auto* column = new QVBoxLayout(&page);
        column->addStretch();
        auto* row = SocialLogin::page(&page);
        column->addWidget(row);
        column->addStretch();
        // A phone-sized page, 360 by 640.
        page.resize(360, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        AccountsFixture::press(row->button(Provider::apple));
        QTRY_VERIFY(page.findChild<SnackBar*>());

        for (Provider provider : {Provider::google, Provider::facebook, Provider::apple}) {
            // Each button's rectangle, mapped into page coordinates, must lie wholly inside the
            // page.
            const QRect shown(row->button(provider)->mapTo(&page, QPoint(0, 0)),
                              row->button(provider)->size());
            QVERIFY(page.rect().contains(shown));
        }
        // Screenshots are saved only when the variable is set. Without it the test only checks the
        // layout.
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(page.grab().save(
                QDir(folder).filePath(dark ? "social-login-dark.png" : "social-login-light.png")));
        }
    }
};

QTEST_MAIN(NativeProviderSignInTest)
#include "tst_native_provider_sign_in.moc"
