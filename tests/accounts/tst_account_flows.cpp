/*
 * Drives the desktop account dialogs end to end against the local server held by AccountsFixture:
 * sign-in, registration, password reset, login change, sign-out and deletion. Each test types into
 * fields and presses buttons as a user would. It then checks the stored Preferences, the number of
 * dialogs left open, the snack bar texts and the requests the server recorded. A fresh fixture is
 * built in init and dropped in cleanup. A message handler kept for the whole run collects every
 * log line, and cleanupTestCase fails if any line holds a password the tests typed.
 */
#include "AccountsFixture.h"
#include "AwaitTask.h"
#include "DevServer.h"
#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/ChangeLoginConfirmCodeDesktop.h"
#include "accounts/ChangeLoginDesktop.h"
#include "accounts/ChangingPasswordPage.h"
#include "accounts/ConfirmPasswordPage.h"
#include "accounts/DeleteAlertDialog.h"
#include "accounts/DeleteConfirm.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/ForgetPasswordDesktop.h"
#include "accounts/FormField.h"
#include "accounts/LoginBloc.h"
#include "accounts/LoginPage.h"
#include "accounts/LogoutConfirmDialog.h"
#include "accounts/RegisterConfirm.h"
#include "accounts/RegisterDesktop.h"
#include "accounts/RegisterSecond.h"
#include "base/AppContext.h"
#include "desktop/DesktopFeatureScreens.h"
#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"
#include "network/NetworkBloc.h"
#include "settings/Preferences.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using devserver::FaultKind;
using testing::AccountsFixture;

namespace {

// Every log line of the run, to show that no password reaches one.
QStringList& logLines() {
    // The list is a function-local static, so it exists before the handler first runs and lasts
    // until cleanupTestCase reads it.
    static QStringList lines;
    return lines;
}
// Holds the handler that was active before the run. keepLogLine forwards to it so output still
// appears, and cleanupTestCase puts it back.
QtMessageHandler previousHandler = nullptr;
void keepLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    logLines() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Matches by translated text rather than by object name, so it finds the sign-in dialog's links.
// Returns null when no button's text equals qtTrId(key).
QPushButton* linkNamed(QWidget* dialog, const char* key) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == qtTrId(key))
            return button;
    }
    return nullptr;
}

QJsonObject bodyOf(const devserver::RecordedRequest& request) {
    // A body that does not parse as a JSON object gives an empty object, and its fields then read
    // as empty strings.
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestAccountFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsFixture> accounts_;

    // The fixture exists only between init and cleanup, so f() is for use inside test functions
    // only.
    AccountsFixture& f() { return *accounts_; }
    Preferences& preferences() { return Preferences::instance(); }

    // Signs in through the model, as a finished sign-in dialog leaves it.
    void signInAs(const QString& login, const QString& password) {
        f().server().addUser(login, password, QStringLiteral("Ali"), QStringLiteral("Valiyev"));
        // testing::await blocks until setToken finishes, so the token is stored before the user's
        // names and before the test goes on.
        testing::await(preferences().setToken(f().server().tokenFor(login)));
        preferences().setUsername(login);
        preferences().setFirstName(QStringLiteral("Ali"));
        preferences().setLastName(QStringLiteral("Valiyev"));
    }

    LoginPage* openLogin(std::function<void()> onSignedIn = {}) {
        // onSignedIn is passed on to showSignIn. The first test counts its calls to prove it runs
        // once after a successful sign-in.
        DesktopFeatureScreens().showSignIn(&f().window(), std::move(onSignedIn));
        return f().top<LoginPage>();
    }

    // Fills both registration steps and sends the request; gives step 2.
    RegisterSecond* registerFromStepOne(const QString& login) {
        auto* first = RegisterDesktop::show(&f().window());
        AccountsFixture::type(first->loginField(), login);
        AccountsFixture::type(first->passwordField(), "secret-1");
        AccountsFixture::type(first->confirmField(), "secret-1");
        // Step 2 is taken from the top right after the press, without waiting, so the press must
        // open it synchronously.
        AccountsFixture::press(first->nextButton());
        auto* second = f().top<RegisterSecond>();
        AccountsFixture::type(second->firstNameField(), "Ali");
        AccountsFixture::type(second->lastNameField(), "Valiyev");
        // Returns as soon as the register request is sent. Callers wait for its answer themselves.
        AccountsFixture::press(second->registerButton());
        return second;
    }

    static void fillAndPress(LoginPage* page, const QString& login, const QString& password) {
        AccountsFixture::type(page->loginField(), login);
        AccountsFixture::type(page->passwordField(), password);
        AccountsFixture::press(page->signInButton());
    }

private Q_SLOTS:
    // Installed once, before any test, so the log lines of every test function and data row are
    // kept.
    void initTestCase() { previousHandler = qInstallMessageHandler(keepLogLine); }
    // A new fixture for each test function and each data row, so every one starts from its own
    // fixture.
    void init() { accounts_ = std::make_unique<AccountsFixture>(); }
    void cleanup() { accounts_.reset(); }
    void cleanupTestCase() {
        // The previous handler is restored before the lines are checked. secret-1 and demo-zelvo
        // are the passwords the tests type into the forms.
        qInstallMessageHandler(previousHandler);
        for (const QString& line : logLines()) {
            QVERIFY2(!line.contains(QLatin1String("secret-1")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("demo-zelvo")), qPrintable(line));
        }
    }

    void signInStoresTheAnswerSynchronisesAndRedraws() {
        f().server().addUser("+998941234567", "secret-1", "Ali", "Valiyev");
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        // Counts calls of the callback handed to the sign-in dialog.
        int continued = 0;
        LoginPage* page = openLogin([&continued] { ++continued; });
        QVERIFY(page);
        // Typed with spaces: valid as typed, sent without them and with a "+".
        fillAndPress(page, "998 941 234567", "secret-1");
        // The token is stored only once the server's answer has arrived, so this polls for up to
        // 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!preferences().getToken().isEmpty(), 10000);
        QCOMPARE(preferences().getUsername(), QString("+998941234567"));
        QCOMPARE(preferences().getFirstName(), QString("Ali"));
        QCOMPARE(preferences().getLastName(), QString("Valiyev"));
        // The sign-in dialog closed itself after storing the answer.
        QCOMPARE(f().openDialogs(), 0);
        // Exactly one signedInChanged, so the screen redraws once per sign-in.
        QCOMPARE(redraws.size(), 1);
        QCOMPARE(continued, 1);
        // A /v2/media request shows that a synchronisation started after the sign-in. It can come
        // after the token, so it is polled for as well.
        QTRY_VERIFY_WITH_TIMEOUT(f().requestCount("/v2/media") > 0, 10000);
        const auto signIns = f().fixture().requestsTo("/v2/auth");
        QCOMPARE(signIns.size(), 1);
        const QJsonObject body = bodyOf(signIns.first());
        // Six keys are sent. Only username and password are checked by value.
        QCOMPARE(body.keys().size(), 6);
        QCOMPARE(body["username"].toString(), QString("+998941234567"));
        QCOMPARE(body["password"].toString(), QString("secret-1"));
        // Checks the raw bytes because QJsonObject sorts its keys. Here username must come first,
        // with password right after it.
        QVERIFY(signIns.first().body.startsWith(R"({"username":"+998941234567","password":)"));
    }

    void emptyFormShowsBothMessagesAndTheEyeFlips() {
        LoginPage* page = openLogin();
        // Pressing with both fields empty shows both messages and sends nothing.
        AccountsFixture::press(page->signInButton());
        QCOMPARE(page->loginField()->errorText(), qtTrId("login.enter_email_phone"));
        QCOMPARE(page->passwordField()->errorText(), qtTrId("login.enter_password"));
        // The message is announced with the field.
        QCOMPARE(page->loginField()->edit()->accessibleDescription(),
                 qtTrId("login.enter_email_phone"));
        QVERIFY(!page->signInButton()->isLoading()); // nothing sent: see the count at the end
        // The spy starts here so that only the two eye presses are counted.
        QSignalSpy states(page->bloc(), &LoginBloc::stateChanged);
        QCOMPARE(page->passwordField()->edit()->echoMode(), QLineEdit::Password);
        // The eye is found by its object name, eyeButton, inside the password field.
        auto* eye = page->passwordField()->findChild<QAbstractButton*>("eyeButton");
        AccountsFixture::press(eye);
        QCOMPARE(page->passwordField()->edit()->echoMode(), QLineEdit::Normal);
        AccountsFixture::press(eye);
        QCOMPARE(page->passwordField()->edit()->echoMode(), QLineEdit::Password);
        // Each eye press went through the bloc as one stateChanged.
        QCOMPARE(states.size(), 2);
        // Enter in a field submits the form.
        AccountsFixture::type(page->loginField(), "demo@zelvo.test");
        AccountsFixture::type(page->passwordField(), "demo-zelvo");
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!preferences().getToken().isEmpty(), 10000);
        // The sign-in answered after the empty press would have sent its own.
        QCOMPARE(f().requestCount("/v2/auth"), 1);
    }

    void signInFailuresKeepTheDialogAndStoreNothing_data() {
        QTest::addColumn<QString>("password");
        // Zero means the server answers normally. For the wrong-1 password, that normal answer
        // leads to toast.unauthorized.
        QTest::addColumn<int>("faultStatus"); // 0: none
        QTest::addColumn<QJsonValue>("faultCode");
        QTest::addColumn<QString>("shown"); // the snack bar's text; empty: the red notice
        QTest::newRow("wrong password") << "wrong-1" << 0 << QJsonValue() << "toast.unauthorized";
        // This row expects the device-limit notice instead of any snack bar, since shown is empty.
        QTest::newRow("device limit") << "demo-zelvo" << 403 << QJsonValue("7008") << "";
        QTest::newRow("numeric code")
            << "demo-zelvo" << 409 << QJsonValue(7007) << "toast.user_exists";
        // With no code, the server's own text is expected. qtTrId returns an id that has no
        // translation unchanged, so the comparison sees the plain text.
        QTest::newRow("no code") << "demo-zelvo" << 500 << QJsonValue() << "Internal server error";
        // A 200 answer that carries no token is treated as a server error, not as a sign-in.
        QTest::newRow("success without a token")
            << "demo-zelvo" << 200 << QJsonValue() << "toast.serverError";
        // -1 adds no fault. Instead the API host points at port 1 on the loopback, where nothing
        // answers.
        QTest::newRow("unreachable") << "demo-zelvo" << -1 << QJsonValue() << "toast.no_internet";
    }
    void signInFailuresKeepTheDialogAndStoreNothing() {
        QFETCH(QString, password);
        QFETCH(int, faultStatus);
        QFETCH(QJsonValue, faultCode);
        QFETCH(QString, shown);
        // Only positive statuses add a fault. The error code goes into the fault before it is
        // registered.
        if (faultStatus > 0) {
            auto fault = testing::fault("/v2/auth", FaultKind::Status, faultStatus);
            fault.errorCode = faultCode;
            QVERIFY(f().server().addFault(fault));
        }
        // Set before the dialog opens and the form is sent.
        if (faultStatus < 0)
            qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        LoginPage* page = openLogin();
        fillAndPress(page, "demo@zelvo.test", password);
        // An empty shown selects the notice branch. Otherwise the snack bar must show exactly that
        // one translated text.
        const bool notice = shown.isEmpty();
        if (notice)
            QTRY_VERIFY_WITH_TIMEOUT(page->deviceLimitNotice()->isVisible(), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(), QStringList{qtTrId(qPrintable(shown))},
                                      10000);
        // The notice replaces the snack bar, so no text appears there.
        if (notice)
            QVERIFY(f().snackbarTexts().isEmpty());
        // Points the host back at the fixture's server on every row. It runs before the checks
        // below, so a failing QVERIFY cannot leave later tests redirected.
        qputenv("ZELVO_API_HOST", f().server().baseUrl().toUtf8());
        QVERIFY(preferences().getToken().isEmpty());
        // The same dialog stays on top with the typed login kept, and no signedInChanged was
        // emitted.
        QCOMPARE(f().top<LoginPage>(), page);
        QCOMPARE(page->loginField()->text(), QString("demo@zelvo.test"));
        QVERIFY(!page->signInButton()->isLoading());
        QCOMPARE(redraws.size(), 0);
        if (notice) {
            // The eye hides the notice again.
            AccountsFixture::press(page->passwordField()->findChild<QAbstractButton*>("eyeButton"));
            QVERIFY(!page->deviceLimitNotice()->isVisible());
        }
    }

    void registrationRunsThroughThreeDialogs() {
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        // Spies on the network bloc's progress to prove that registration starts no
        // synchronisation.
        QSignalSpy synchronisations(f().window().network, &NetworkBloc::progressChanged);
        LoginPage* login = openLogin();
        // The registration link in the sign-in dialog is found by its translated text.
        AccountsFixture::press(linkNamed(login, "login.reg"));
        auto* first = f().top<RegisterDesktop>();
        QVERIFY(first);
        QCOMPARE(f().openDialogs(), 1);
        AccountsFixture::type(first->loginField(), "new.reader@zelvo.test");
        AccountsFixture::type(first->passwordField(), "secret-1");
        // A confirmation that differs from the password.
        AccountsFixture::type(first->confirmField(), "secret-2");
        // The repeated password checks itself while typing.
        QCOMPARE(first->confirmField()->errorText(), qtTrId("reg.invalid_pass"));
        AccountsFixture::type(first->confirmField(), "secret-1");
        QCOMPARE(first->confirmField()->errorText(), QString());
        AccountsFixture::press(first->nextButton());
        auto* second = f().top<RegisterSecond>();
        QVERIFY(second);
        QCOMPARE(f().openDialogs(), 2); // step 1 stays under step 2
        QVERIFY(second->phoneField());  // asked for with an e-mail login
        // Two letters is too short for a first name, so the first press only shows the message.
        AccountsFixture::type(second->firstNameField(), "Al");
        AccountsFixture::type(second->lastNameField(), "Valiyev");
        AccountsFixture::press(second->registerButton());
        QCOMPARE(second->firstNameField()->errorText(), qtTrId("reg.enter_first"));
        AccountsFixture::type(second->firstNameField(), "Ali");
        AccountsFixture::press(second->registerButton());
        QTRY_VERIFY_WITH_TIMEOUT(f().top<RegisterConfirm>(), 10000);
        QCOMPARE(f().openDialogs(), 1); // both steps closed
        // The request carries the password twice. city reads empty whether it is sent empty or
        // left out.
        const QJsonObject body = bodyOf(f().fixture().requestsTo("/v2/register").first());
        QCOMPARE(body["password"].toString(), QString("secret-1"));
        QCOMPARE(body["confirm_password"].toString(), QString("secret-1"));
        QCOMPARE(body["city"].toString(), QString());

        auto* confirm = f().top<RegisterConfirm>();
        // The fifth digit sends the code by itself, with no button press. 54321 draws the
        // wrong-code snack bar and keeps the dialog.
        QTest::keyClicks(confirm->codeField(), "54321");
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(),
                                  QStringList{qtTrId("toast.wrong_confirmation_code")}, 10000);
        QCOMPARE(f().top<RegisterConfirm>(), confirm);
        // Five backspaces clear the five cells before the right code is typed.
        for (int digit = 0; digit < 5; ++digit)
            QTest::keyClick(confirm->codeField(), Qt::Key_Backspace);
        QTest::keyClicks(confirm->codeField(),
                         f().server().confirmationCode("new.reader@zelvo.test"));
        QTRY_VERIFY_WITH_TIMEOUT(!preferences().getToken().isEmpty(), 10000);
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(preferences().getUsername(), QString("new.reader@zelvo.test"));
        QCOMPARE(redraws.size(), 1);
        // No synchronisation after registration: a run makes itself known as it starts.
        QCOMPARE(synchronisations.size(), 0);
        // No /v2/media request either.
        QCOMPARE(f().requestCount("/v2/media"), 0);
    }

    void refusedRegistrationKeepsBothSteps() {
        RegisterSecond* second = registerFromStepOne("demo@zelvo.test");
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(), QStringList{qtTrId("toast.user_exists")},
                                  10000);
        // Both steps stay open, and the button is usable again for another try.
        QCOMPARE(f().openDialogs(), 2);
        QVERIFY(!second->registerButton()->isLoading());
    }

    // Closing a dialog while its request is under way closes nothing else and opens nothing.
    void dismissedMidRequestLeavesTheOthers() {
        // Delays /v2/register by 400 ms so the Escape arrives while the request is pending.
        auto slow = testing::fault("/v2/register", FaultKind::Slow);
        slow.delayMs = 400;
        QVERIFY(f().server().addFault(slow));
        RegisterSecond* second = registerFromStepOne("late.reader@zelvo.test");
        // The first dialog open over the window is step 1, under step 2.
        auto* first = qobject_cast<RegisterDesktop*>(
            OverlayDialog::openOver(&f().window()).first()->content());
        // The loading state shows that the request has been sent.
        QTRY_VERIFY(second->registerButton()->isLoading());
        // listener owns the connection, so it ends when the test returns and the lambda stops
        // writing to answered.
        QObject listener;
        QStringList answered; // the paths of the replies that finished
        connect(&AppContext::current().service<QNetworkAccessManager>(),
                &QNetworkAccessManager::finished, &listener,
                [&answered](QNetworkReply* reply) { answered << reply->url().path(); });
        // QPointer turns null once step 2 is deleted, which the later QTRY_VERIFY waits for.
        const QPointer<RegisterSecond> closed(second);
        // Escape goes to the focused widget, which is inside step 2 on top.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f().openDialogs(), 1);
        // The closed step goes, and with it what would follow its answer; the answer comes.
        QTRY_VERIFY(!closed);
        QTRY_VERIFY_WITH_TIMEOUT(answered.contains("/v2/register"), 10000);
        QCoreApplication::processEvents(); // what the answer set off on arrival

        // Still only step 1: the late answer opened no confirm dialog and closed nothing else.
        QCOMPARE(f().openDialogs(), 1);
        QCOMPARE(f().top<RegisterDesktop>(), first);
    }

    void passwordResetSignsInWithTheNewPassword() {
        f().server().addUser("reset@zelvo.test", "secret-1", "Ali", "Valiyev");
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        LoginPage* login = openLogin();
        AccountsFixture::press(linkNamed(login, "login.forget"));
        auto* first = f().top<ForgetPasswordDesktop>();
        QVERIFY(first);
        AccountsFixture::type(first->loginField(), "reset@zelvo.test");
        AccountsFixture::press(first->nextButton());
        AccountsFixture::press(first->nextButton()); // dropped while the first is under way
        QTRY_VERIFY_WITH_TIMEOUT(f().top<ConfirmPasswordPage>(), 10000);
        // Two presses, but only one request.
        QCOMPARE(f().requestCount("/v2/user/forgot-password"), 1);
        auto* code = f().top<ConfirmPasswordPage>();
        QTest::keyClicks(code->codeField(), "1234");
        AccountsFixture::press(code->nextButton()); // four digits send nothing
        // The fifth digit sends the code by itself.
        QTest::keyClicks(code->codeField(), "5");
        QTRY_VERIFY_WITH_TIMEOUT(f().top<ChangingPasswordPage>(), 10000);
        QCOMPARE(f().requestCount("/v2/user/confirm"), 1);
        auto* last = f().top<ChangingPasswordPage>();
        // The login is shown in the last step but cannot be edited.
        QVERIFY(!last->loginField()->edit()->isEnabled());
        QCOMPARE(last->loginField()->text(), QString("reset@zelvo.test"));
        AccountsFixture::type(last->passwordField(), "secret-9");
        AccountsFixture::type(last->confirmField(), "secret-9");
        AccountsFixture::press(last->saveButton());
        QTRY_VERIFY_WITH_TIMEOUT(!preferences().getToken().isEmpty(), 10000);
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(preferences().getUsername(), QString("reset@zelvo.test"));
        // As after registration, signing in through a reset redraws once and starts no
        // synchronisation.
        QCOMPARE(redraws.size(), 1);
        QCOMPARE(f().requestCount("/v2/media"), 0);
    }

    void wrongResetCodesRunOut() {
        f().server().addUser("tries@zelvo.test", "secret-1", "Ali", "Valiyev");
        // Uses the bloc directly, without dialogs, and counts its signals.
        ForgetPasswordBloc bloc;
        QSignalSpy failures(&bloc, &ForgetPasswordBloc::confirmFailed);
        QSignalSpy sent(&bloc, &ForgetPasswordBloc::forgetSucceeded);
        bloc.sendForget("tries@zelvo.test");
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, 10000);
        // Six wrong attempts, each waited for before the next, so the failures arrive in order.
        for (int attempt = 1; attempt <= 6; ++attempt) {
            bloc.sendForgetConfirm("tries@zelvo.test", 11111);
            QTRY_COMPARE_WITH_TIMEOUT(failures.size(), attempt, 10000);
        }
        // The first failure reports a wrong code and the sixth reports too many requests. The
        // attempts in between are not checked.
        QCOMPARE(failures.at(0).first().toString(), qtTrId("toast.wrong_confirmation_code"));
        QCOMPARE(failures.last().first().toString(), qtTrId("toast.tooManyRequest"));
    }

    void loginChangeStoresTheNewLoginAsTyped() {
        signInAs("change@zelvo.test", "secret-1");
        // Spies on the names signal rather than on the sign-in state.
        QSignalSpy redraws(&Preferences::instance(), &Preferences::accountNamesChanged);
        auto* menu = AccountPopupMenuDialog::show(&f().window());
        // The header joins the first and last names with a space.
        QCOMPARE(menu->headerText(), QString("Ali Valiyev"));
        AccountsFixture::press(menu->findChild<QPushButton*>("changeLoginEntry"));
        auto* first = f().top<ChangeLoginDesktop>();
        QVERIFY(first);
        // The phone is typed without a "+". The request adds one, while the stored login keeps the
        // typed form.
        AccountsFixture::type(first->newLoginField(), "998901234567");
        AccountsFixture::type(first->passwordField(), "secret-1");
        AccountsFixture::press(first->changeButton());
        // The eye is ignored while the request is under way.
        AccountsFixture::press(first->passwordField()->findChild<QAbstractButton*>("eyeButton"));
        QCOMPARE(first->passwordField()->edit()->echoMode(), QLineEdit::Password);
        QTRY_VERIFY_WITH_TIMEOUT(f().top<ChangeLoginConfirmCodeDesktop>(), 10000);
        const QJsonObject change =
            bodyOf(f().fixture().requestsTo("/v2/user/change-username").first());
        // The change request carries the new login with a "+" and the phone type.
        QCOMPARE(change["new_username"].toString(), QString("+998901234567"));
        QCOMPARE(change["username_type"].toString(), QString("phone"));
        auto* code = f().top<ChangeLoginConfirmCodeDesktop>();
        QTest::keyClicks(code->codeField(), f().server().confirmationCode("+998901234567"));
        // The stored username is the login as typed, without the "+".
        QTRY_COMPARE_WITH_TIMEOUT(preferences().getUsername(), QString("998901234567"), 10000);
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(redraws.size(), 1);
        const QJsonObject confirm =
            bodyOf(f().fixture().requestsTo("/v2/user/confirm-change-username").first());
        // The confirmation's username_type is email, unlike the phone in the change request, and
        // its code is sent as a JSON string.
        QCOMPARE(confirm["username_type"].toString(), QString("email"));
        QVERIFY(confirm["code"].isString());
        // The server now knows the new login in its "+" form.
        QVERIFY(f().server().hasUser("+998901234567"));
    }

    void signOutClearsThenSynchronisesThenRedraws_data() {
        QTest::addColumn<int>("logoutStatus"); // 0: the server's own answer
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("accepted") << 0 << true;
        // A 401 from logout still ends in signed out.
        QTest::newRow("token already invalid") << 401 << true;
        // A 500 keeps the user signed in.
        QTest::newRow("server error") << 500 << false;
    }
    void signOutClearsThenSynchronisesThenRedraws() {
        QFETCH(int, logoutStatus);
        QFETCH(bool, signedOut);
        signInAs("leaver@zelvo.test", "secret-1");
        // Only a nonzero status adds a fault on /auth/logout.
        if (logoutStatus)
            QVERIFY(f().server().addFault(
                testing::fault("/auth/logout", FaultKind::Status, logoutStatus)));
        QStringList order;
        // order records each signedInChanged in the order it arrives.
        connect(&Preferences::instance(), &Preferences::signedInChanged, this,
                [&order](bool signedIn) {
                    order << (signedIn ? "redraw signed in" : "redraw signed out");
                });
        auto* question = LogoutConfirmDialog::show(&f().window());
        AccountsFixture::press(question->yesButton());
        QTRY_COMPARE_WITH_TIMEOUT(f().requestCount("/auth/logout"), 1, 10000);
        // On failure there is a snack bar message, the token is kept, the question stays on top
        // and no redraw happens.
        if (!signedOut) {
            QTRY_VERIFY_WITH_TIMEOUT(!f().snackbarTexts().isEmpty(), 10000);
            QVERIFY(!preferences().getToken().isEmpty());
            QCOMPARE(f().top<LogoutConfirmDialog>(), question);
            QVERIFY(order.isEmpty());
            return;
        }
        // Exactly one redraw, to signed out.
        QTRY_COMPARE_WITH_TIMEOUT(order, QStringList{"redraw signed out"}, 10000);
        // The question closes once the stored sign-in is removed, after the signal.
        QTRY_COMPARE(f().openDialogs(), 0);
        QCOMPARE(preferences().getUsername(), QString());
        QCOMPARE(preferences().getFirstName(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(f().requestCount("/v2/media") > 0, 10000);
        // The synchronisation goes without the old token.
        const auto media = f().fixture().requestsTo("/v2/media").first();
        // Any Authorization header must hold "Bearer" and nothing after it.
        for (const auto& [name, value] : media.headers)
            QVERIFY(name.toLower() != "authorization" || value.trimmed() == "Bearer");
    }

    void deletionWaitsForTheButtonAndSignsOut() {
        signInAs("gone@zelvo.test", "secret-1");
        QSignalSpy redraws(&Preferences::instance(), &Preferences::signedInChanged);
        auto* question = DeleteAlertDialog::show(&f().window());
        // Yes replaces the question with the code dialog, so only one dialog is open.
        AccountsFixture::press(question->yesButton());
        QTRY_VERIFY_WITH_TIMEOUT(f().top<DeleteConfirm>(), 10000);
        QCOMPARE(f().openDialogs(), 1);
        auto* code = f().top<DeleteConfirm>();
        QTest::keyClicks(code->codeField(), f().server().confirmationCode("gone@zelvo.test"));
        AccountsFixture::press(code->nextButton());
        QTRY_VERIFY_WITH_TIMEOUT(preferences().getToken().isEmpty(), 10000);
        // Typing sent nothing: only the press, answered before this, did.
        QCOMPARE(f().requestCount("/v2/user/confirm-delete"), 1);
        QTRY_COMPARE(f().openDialogs(), 0);
        // The server no longer knows the user, and the sign-out redraws once with no
        // synchronisation after it.
        QVERIFY(!f().server().hasUser("gone@zelvo.test"));
        QCOMPARE(redraws.size(), 1);
        QCOMPARE(f().requestCount("/v2/media"), 0);
    }

    void menuShowsNamesAsPlainText() {
        signInAs("plain@zelvo.test", "secret-1");
        // Markup in the first name and an empty last name.
        preferences().setFirstName(QStringLiteral("<b>Ali</b>"));
        preferences().setLastName(QString());
        auto* menu = AccountPopupMenuDialog::show(&f().window());
        // The names are joined with a space, so an empty last name leaves a trailing space.
        QCOMPARE(menu->headerText(), QString("<b>Ali</b> "));
        auto* header = menu->findChild<QLabel*>("accountMenuHeader");
        // Plain text shows the tags as written instead of rendering them.
        QCOMPARE(header->textFormat(), Qt::PlainText);
    }
};

// Creates the application and runs each private slot as a test, with every _data slot supplying
// rows for its test.
QTEST_MAIN(TestAccountFlows)
#include "tst_account_flows.moc"
