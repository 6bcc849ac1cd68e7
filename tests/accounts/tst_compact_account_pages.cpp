#include "AccessibilityRecorder.h"
#include "AccountsFixture.h"
#include "AwaitTask.h"
#include "DevServer.h"
#include "ScriptedProviders.h"
#include "accounts/ChangeLoginBloc.h"
#include "accounts/ForgetPasswordBloc.h"
#include "accounts/LoginBloc.h"
#include "accounts/LoginConfirmPasswordBloc.h"
#include "accounts/RegConfirmBloc.h"
#include "base/AppContext.h"
#include "compact/ChangeLoginConfirmCode.h"
#include "compact/ChangeLoginPage.h"
#include "compact/ChangingPasswordPageCompact.h"
#include "compact/CompactTitleBar.h"
#include "compact/ConfirmPasswordPageCompact.h"
#include "compact/ForgetPasswordPage.h"
#include "compact/LoginPageCompact.h"
#include "compact/MainPage.h"
#include "compact/ProfileHeaderCard.h"
#include "compact/ProfilePage.h"
#include "compact/RegisterConfirmCompact.h"
#include "compact/RegisterFirst.h"
#include "compact/RegisterSecondCompact.h"
#include "compact/SocialLogin.h"
#include "kit/CodeField.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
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
#include <QToolButton>
#include <QVBoxLayout>

using namespace zelvo;
using devserver::FaultKind;
using testing::AccountsFixture;

namespace {

// Parses a recorded request body as JSON; a body that is not a JSON object gives an empty object.
QJsonObject bodyOf(const devserver::RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}

// The password toggle is found as a QToolButton child named "eyeButton"; null if the field has
// none.
QAbstractButton* eyeOf(FormField* field) {
    return field->findChild<QToolButton*>(QStringLiteral("eyeButton"));
}

// Counts the answers of the network manager by path, to know when a late answer has landed.
class AnswerCounter : public QObject {
public:
    // Listens to the app's shared QNetworkAccessManager and records the URL path of every finished
    // reply, success or failure. It only counts replies that finish after it is made, so it must
    // be created before the requests to be counted.
    AnswerCounter() {
        connect(&AppContext::current().service<QNetworkAccessManager>(),
                &QNetworkAccessManager::finished, this,
                [this](QNetworkReply* reply) { paths << reply->url().path(); });
    }
    // Counts exact path matches; two finished /v2/auth replies give 2.
    int of(const QString& path) const { return int(paths.count(path)); }
    // One entry per finished reply, in the order they finished.
    QStringList paths;
};

} // namespace

// The phone layout's account pages on a navigation stack in a phone-sized window, against the
// local publisher server with fixed codes.
class TestCompactAccountPages : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsFixture> accounts_;
    // Parented to the fixture window, so it goes when cleanup drops the fixture.
    NavigationStack* stack_ = nullptr;
    QWidget* root_ = nullptr;

    AccountsFixture& f() { return *accounts_; }
    Preferences& preferences() { return Preferences::instance(); }

    // Pushes the page and hands it back, so a page can be made and pushed in one expression.
    template <class Page> Page* pushed(Page* page) {
        stack_->push(page);
        return page;
    }
    // Null when the top page is of another type, which the tests use as "not there yet".
    template <class Page> Page* top() const { return qobject_cast<Page*>(stack_->top()); }

    // The pages of the stack, bottom first.
    QList<QWidget*> pages() const {
        QList<QWidget*> all;
        for (int index = 0; index < stack_->count(); ++index)
            all << stack_->widget(index);
        return all;
    }

    // Adds the user on the server and stores its token and username, so pages that need an account
    // find one.
    void signInAs(const QString& login, const QString& password) {
        f().server().addUser(login, password, QStringLiteral("Ali"), QStringLiteral("Valiyev"));
        testing::await(preferences().setToken(f().server().tokenFor(login)));
        preferences().setUsername(login);
    }

    // Five Backspaces clear a five-cell code first, so a second code replaces a first: after
    // "54321" was refused, the right code is typed into empty cells.
    static void typeCode(CodeField* field, const QString& code) {
        for (int cell = 0; cell < 5; ++cell)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, code);
    }

    // Registration steps 1 and 2 filled and sent from the sign-in page; gives step 2.
    RegisterSecondCompact* registerFrom(LoginPageCompact* login, const QString& newLogin) {
        // Each page is read off the top right after the press, because a valid press pushes the
        // next step at once. The terms are ticked before the press, which the register button
        // needs before it validates and sends.
        AccountsFixture::press(login->registerLink());
        auto* first = top<RegisterFirst>();
        AccountsFixture::type(first->loginField(), newLogin);
        AccountsFixture::type(first->passwordField(), "secret-1");
        AccountsFixture::type(first->confirmField(), "secret-1");
        AccountsFixture::press(first->nextButton());
        auto* second = top<RegisterSecondCompact>();
        AccountsFixture::type(second->firstNameField(), "Ali");
        AccountsFixture::type(second->lastNameField(), "Valiyev");
        second->termsBox()->click();
        AccountsFixture::press(second->registerButton());
        return second;
    }

    // Reset steps 1 and 2 from the sign-in page; gives the new-password page.
    ChangingPasswordPageCompact* resetFrom(LoginPageCompact* login, const QString& account) {
        // Each page is awaited with qWaitFor's default timeout, and null comes back if it never
        // appears. Typing the full code sends it without a press.
        AccountsFixture::press(login->forgetLink());
        auto* first = top<ForgetPasswordPage>();
        AccountsFixture::type(first->loginField(), account);
        AccountsFixture::press(first->nextButton());
        if (!QTest::qWaitFor([this] { return top<ConfirmPasswordPageCompact>() != nullptr; }))
            return nullptr;
        QTest::keyClicks(top<ConfirmPasswordPageCompact>()->codeField(),
                         f().server().confirmationCode(account));
        if (!QTest::qWaitFor([this] { return top<ChangingPasswordPageCompact>() != nullptr; }))
            return nullptr;
        return top<ChangingPasswordPageCompact>();
    }

private Q_SLOTS:
    // Zero margins let the stack fill the window. The window is activated and awaited so that
    // focus checks and key presses reach the pages.
    void init() {
        accounts_ = std::make_unique<AccountsFixture>();
        f().window().resize(360, 640);
        auto* layout = new QVBoxLayout(&f().window());
        layout->setContentsMargins(0, 0, 0, 0);
        stack_ = new NavigationStack(&f().window());
        layout->addWidget(stack_);
        // Stands in for the profile page the account pages are opened from.
        root_ = new QWidget;
        // Named so that a failing comparison of page lists can tell it apart from the other pages.
        root_->setObjectName(QStringLiteral("profileStandIn"));
        stack_->setRoot(root_);
        stack_->show();
        f().window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f().window()));
    }
    void cleanup() {
        // Some rows aim the API host at an unreachable port; pointing it back at the server's base
        // URL keeps the next test on the server.
        qputenv("ZELVO_API_HOST", f().server().baseUrl().toUtf8());
        accounts_.reset();
        // Pages removed with deleteLater are deleted here, before the next test's fixture is
        // built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A sign-in synchronises the catalogue and leaves the main page alone on the stack, also
    // when it is answered twice.
    void signInLeavesTheMainPageAlone() {
        // A widget is pushed beneath the sign-in page to show that a sign-in clears the whole
        // stack, not just the root.
        f().server().addUser("+998941234567", "secret-1", "Ali", "Valiyev");
        auto* beneath = pushed(new QWidget);
        auto* login = pushed(LoginPageCompact::page(*stack_));
        AnswerCounter answers;
        // Typed with spaces and without the plus; the check below shows the request carries the
        // normalised form.
        AccountsFixture::type(login->loginField(), "998 941 234567");
        AccountsFixture::type(login->passwordField(), "secret-1");
        AccountsFixture::press(login->signInButton());
        AccountsFixture::press(login->signInButton()); // still takes presses while busy
        // The button shows its loading state while the first request is out.
        QVERIFY(login->signInButton()->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(top<MainPage>(), 10000);
        QCOMPARE(stack_->count(), 1);
        QVERIFY(!pages().contains(root_) && !pages().contains(beneath));
        auto* main = top<MainPage>();
        QCOMPARE(bodyOf(f().fixture().requestsTo("/v2/auth").first())["username"].toString(),
                 QString("+998941234567"));
        QVERIFY(!preferences().getToken().isEmpty());
        // A request to /v2/media is how the catalogue synchronisation shows.
        QTRY_VERIFY_WITH_TIMEOUT(f().requestCount("/v2/media") > 0, 10000);
        // The second answer finds the page gone and leaves the new main page in place.
        QTRY_COMPARE_WITH_TIMEOUT(answers.of("/v2/auth"), 2, 10000);
        // Runs what the last answer queued, so the check below sees its effect.
        QCoreApplication::processEvents(); // what the last answer set off on arrival
        QCOMPARE(pages(), QList<QWidget*>{main});
    }

    // The signed-out profile's card opens the sign-in page; signing in there shows a new main
    // page alone, whose profile then knows the user.
    void profileOpensTheSignInPage() {
        f().server().addUser("+998941234567", "secret-1", "Ali", "Valiyev");
        // A real main page becomes the root, and the nav bar state switches its body to the
        // profile, whose header then pushes the sign-in page.
        auto* main = new MainPage(*stack_);
        stack_->setRoot(main);
        NavBarCubit::instance().emitState(NavBarState::profile());
        auto* profile = qobject_cast<ProfilePage*>(main->body());
        QVERIFY(profile);
        profile->header()->click();
        auto* login = top<LoginPageCompact>();
        QVERIFY(login);
        QCOMPARE(pages(), (QList<QWidget*>{main, login}));
        AccountsFixture::type(login->loginField(), "+998941234567");
        AccountsFixture::type(login->passwordField(), "secret-1");
        QTest::keyClick(login->passwordField()->edit(), Qt::Key_Return);
        // The new main page must be a different one from the old root, which the sign-in replaced.
        QTRY_VERIFY_WITH_TIMEOUT(top<MainPage>() && top<MainPage>() != main, 10000);
        QCOMPARE(stack_->count(), 1);
        QCOMPARE(preferences().getUsername(), QString("+998941234567"));
    }

    void signInFailuresKeepThePage_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("faultStatus"); // 0: none, -1: no server
        QTest::addColumn<QString>("shown");   // the snack bar's text key; empty: the red notice
        QTest::newRow("wrong password") << "wrong-1" << 0 << "toast.unauthorized";
        QTest::newRow("device limit") << "demo-zelvo" << 403 << "";
        QTest::newRow("unreachable server") << "demo-zelvo" << -1 << "toast.no_internet";
    }
    void signInFailuresKeepThePage() {
        QFETCH(QString, password);
        QFETCH(int, faultStatus);
        QFETCH(QString, shown);
        // A positive status adds a server fault with error code "7008"; that row expects the red
        // notice instead of a snack bar. A negative one aims the API host at port 1 on the
        // loopback address, and cleanup sets it back.
        if (faultStatus > 0) {
            auto fault = testing::fault("/v2/auth", FaultKind::Status, faultStatus);
            fault.errorCode = QJsonValue("7008");
            QVERIFY(f().server().addFault(fault));
        }
        if (faultStatus < 0)
            qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
        auto* login = pushed(LoginPageCompact::page(*stack_));
        // Made after the page is pushed but before the submit, so it only hears the failure.
        testing::AccessibilityRecorder recorder;
        AccountsFixture::type(login->loginField(), "demo@zelvo.test");
        AccountsFixture::type(login->passwordField(), password);
        QTest::keyClick(login->passwordField()->edit(), Qt::Key_Return); // Enter submits
        if (shown.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(login->deviceLimitNotice()->isVisible(), 10000);
            QCOMPARE(login->deviceLimitNotice()->text(), qtTrId("login.info"));
            // Under the provider row.
            QVERIFY(login->deviceLimitNotice()->y() > login->providers()->y());
            // The notice is announced as exactly one alert named by its text, and no snack bar is
            // shown.
            const auto alerts = recorder.ofType(QAccessible::Alert);
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first().name, qtTrId("login.info"));
            QVERIFY(f().snackbarTexts().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(), QStringList{qtTrId(qPrintable(shown))},
                                      10000);
            QVERIFY(!login->deviceLimitNotice()->isVisible());
        }
        // In every row the page stays above the root, nothing is stored, the login keeps its text
        // and the button is free again.
        QCOMPARE(pages(), (QList<QWidget*>{root_, login}));
        QVERIFY(preferences().getToken().isEmpty());
        QCOMPARE(login->loginField()->text(), QString("demo@zelvo.test"));
        QVERIFY(!login->signInButton()->isLoading());
    }

    // A provider sign-in from the row at the foot of the page ends as a sign-in does.
    void providerSignInLeavesTheMainPageAlone() {
        // The scripted provider hands over a token that the server itself issued for the provider
        // and a login. It is registered with the platform before the page is made.
        auto google = std::make_unique<testing::ScriptedGoogleSignIn>();
        google->idToken = f().server().issueProviderToken(
            ScLoginCubit::providerName(ScLoginCubit::Provider::google), "g.reader@zelvo.test");
        f().fixture().platform().registry().add(std::move(google));
        auto* login = pushed(LoginPageCompact::page(*stack_));
        AccountsFixture::press(login->providers()->button(ScLoginCubit::Provider::google));
        QTRY_VERIFY_WITH_TIMEOUT(top<MainPage>(), 10000);
        QCOMPARE(stack_->count(), 1);
        QVERIFY(!preferences().getToken().isEmpty());
    }

    // Registration runs through three pages above the sign-in page and leaves it, signed in.
    // Step 3 is sent twice (fifth digit typed, then the button): the second answer must not
    // close the sign-in page or what lies beneath.
    void registrationReturnsToTheSignInPage() {
        // A 300 ms delay on the confirm path keeps the first answers out while the code and the
        // button both send.
        auto slow = testing::fault("/v2/register/confirm", FaultKind::Slow);
        slow.delayMs = 300;
        QVERIFY(f().server().addFault(slow));
        auto* login = pushed(LoginPageCompact::page(*stack_));
        AccountsFixture::press(login->registerLink());
        auto* first = top<RegisterFirst>();
        QVERIFY(first);
        AccountsFixture::type(first->loginField(), "new.reader@zelvo.test");
        AccountsFixture::type(first->passwordField(), "secret-1");
        AccountsFixture::type(first->confirmField(), "secret-2");
        // The mismatch shows while typing, and the press below leaves step 1 on top.
        QCOMPARE(first->confirmField()->errorText(), qtTrId("reg.invalid_pass")); // while typing
        AccountsFixture::press(first->nextButton());
        QCOMPARE(stack_->top(), first);
        AccountsFixture::type(first->confirmField(), "secret-1");
        AccountsFixture::press(first->nextButton());
        auto* second = top<RegisterSecondCompact>();
        QVERIFY(second);
        QCOMPARE(pages(), (QList<QWidget*>{root_, login, first, second}));
        QVERIFY(second->phoneField()); // asked for with an e-mail login
        AccountsFixture::type(second->firstNameField(), "Ali");
        AccountsFixture::type(second->lastNameField(), "Valiyev");
        AccountsFixture::type(second->phoneField(), "+998901112233");

        // The terms unticked: grey, and a press validates and sends nothing.
        AccountsFixture::type(second->firstNameField(), "");
        QVERIFY(second->registerButton()->styleSheet().contains("#F5F5F5"));
        AccountsFixture::press(second->registerButton());
        QCOMPARE(second->firstNameField()->errorText(), QString());
        second->termsBox()->setFocus();
        QTest::keyClick(second->termsBox(), Qt::Key_Space);
        QVERIFY(second->termsBox()->isChecked());
        QVERIFY(second->registerButton()->styleSheet().contains("#00A651"));
        AccountsFixture::press(second->registerButton());
        QCOMPARE(second->firstNameField()->errorText(), qtTrId("reg.enter_first"));
        AccountsFixture::type(second->firstNameField(), "Ali");
        AccountsFixture::press(second->registerButton());
        QTRY_VERIFY_WITH_TIMEOUT(top<RegisterConfirmCompact>(), 10000);
        auto* confirm = top<RegisterConfirmCompact>();
        QCOMPARE(pages(), (QList<QWidget*>{root_, login, first, second, confirm}));
        // Exactly one registration request, whose body has no phone number in it, and no
        // password-reset request.
        const auto registrations = f().fixture().requestsTo("/v2/register");
        QCOMPARE(registrations.size(), 1);
        QVERIFY(!registrations.first().body.contains("998901112233"));
        QCOMPARE(f().fixture().requestsTo("/v2/user/forgot-password").size(), 0);

        // Made before any code is typed, so all three confirm answers are counted: the refused
        // "54321", the right code sent on its fifth digit, and the same code sent again by the
        // button.
        AnswerCounter answers;
        typeCode(confirm->codeField(), "54321");
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(),
                                  QStringList{qtTrId("toast.wrong_confirmation_code")}, 10000);
        QVERIFY(!confirm->nextButton()->isLoading());
        QCOMPARE(stack_->top(), confirm);
        typeCode(confirm->codeField(), f().server().confirmationCode("new.reader@zelvo.test"));
        AccountsFixture::press(confirm->nextButton()); // sent a second time
        QTRY_VERIFY_WITH_TIMEOUT(!preferences().getToken().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(answers.of("/v2/register/confirm"), 3, 10000);
        QCoreApplication::processEvents(); // what the last answer set off on arrival
        // Registration closes its three pages only and leaves the sign-in page on top. It stores
        // the username but requests no catalogue, unlike a sign-in.
        QCOMPARE(pages(), (QList<QWidget*>{root_, login}));
        // The keyboard carries on where the sign-in page was left.
        QCOMPARE(QApplication::focusWidget(), login->registerLink());
        QCOMPARE(preferences().getUsername(), QString("new.reader@zelvo.test"));
        QCOMPARE(f().requestCount("/v2/media"), 0);
    }

    // Two answers of the same request (a code sent twice, a button pressed twice) each
    // produce their reaction: the second finds its page gone and closes nothing beneath.
    // An answer to a page the user has already closed does nothing either.
    void aLateAnswerClosesNothingBeneath_data() {
        // Seven flows, each answered twice or closed first: fourteen rows.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("closedFirst"); // the user closed the page before the answer
        for (const char* flow :
             {"sign-in", "registration step 2", "registration code", "login change",
              "login change code", "new password, sign-in refused", "new password, signed in"}) {
            QTest::addRow("%s, answered twice", flow) << QString(flow) << false;
            QTest::addRow("%s, page closed", flow) << QString(flow) << true;
        }
    }
    // Stands in for the server by emitting each page's outcome signal directly, once or twice.
    // expected holds the pages that must remain after an answer that closes its flow: the root,
    // the widget beneath, and any pages that flow keeps.
    void aLateAnswerClosesNothingBeneath() {
        QFETCH(QString, flow);
        QFETCH(bool, closedFirst);
        signInAs("late@zelvo.test", "secret-1");
        auto* beneath = pushed(new QWidget);
        QList<QWidget*> expected{root_, beneath};
        std::function<void()> answer;
        if (flow == "sign-in") {
            auto* login = pushed(LoginPageCompact::page(*stack_));
            answer = [login] { Q_EMIT login->bloc()->loginSucceeded(); };
        } else if (flow == "registration step 2") {
            auto* second =
                pushed(RegisterSecondCompact::page("secret-1", "new@zelvo.test", *stack_));
            answer = [second] { Q_EMIT second->bloc()->registerSucceeded(); };
        } else if (flow == "login change") {
            auto* change = pushed(ChangeLoginPage::page(*stack_));
            answer = [change] { Q_EMIT change->bloc()->changeLoginSucceeded(); };
        } else if (flow == "registration code") {
            auto* first = pushed(new RegisterFirst(*stack_));
            auto* second =
                pushed(RegisterSecondCompact::page("secret-1", "new@zelvo.test", *stack_, {first}));
            auto* code = pushed(RegisterConfirmCompact::page("new@zelvo.test", "secret-1", *stack_,
                                                             {first, second}));
            // Escape closes only the code page, so steps 1 and 2 stay beneath it.
            if (closedFirst)
                expected << first << second;
            answer = [code] { Q_EMIT code->bloc()->regConfirmSucceeded(); };
        } else if (flow == "login change code") {
            auto* change = pushed(ChangeLoginPage::page(*stack_));
            auto* code = pushed(ChangeLoginConfirmCode::page("new@zelvo.test", *stack_));
            // The change page stays beneath its code page in both rows.
            expected << change;
            answer = [code] { Q_EMIT code->bloc()->confirmSucceeded(); };
        } else {
            auto* first = pushed(ForgetPasswordPage::page(*stack_));
            auto* second =
                pushed(ConfirmPasswordPageCompact::page("late@zelvo.test", *stack_, {first}));
            auto* last = pushed(
                ChangingPasswordPageCompact::page("late@zelvo.test", *stack_, {first, second}));
            if (closedFirst)
                expected << first << second;
            if (flow.endsWith("refused"))
                answer = [last] { Q_EMIT last->bloc()->resetLoginFailed("refused"); };
            else
                answer = [last] { Q_EMIT last->bloc()->resetLoginSucceeded(); };
        }
        // Counts username changes, which only the login-change code flow makes.
        QSignalSpy renamed(&Preferences::instance(), &Preferences::accountNamesChanged);
        if (closedFirst) {
            // Escape closes the top page before the answer arrives. The answer must then change
            // nothing: no page, no rename, no username.
            QTest::keyClick(stack_->top(), Qt::Key_Escape);
            answer();
            QCOMPARE(pages(), expected);
            QCOMPARE(renamed.size(), 0);
            QCOMPARE(preferences().getUsername(), QString("late@zelvo.test"));
            return;
        }
        answer();
        // The stack after the first answer is the reference that the second answer must leave
        // untouched.
        const QList<QWidget*> afterFirst = pages();
        answer();
        QCOMPARE(pages(), afterFirst);
        // The sign-in flows leave one main page alone.
        const bool signedIn = flow == "sign-in" || flow.endsWith("signed in");
        if (signedIn) {
            QCOMPARE(afterFirst.size(), 1);
            QVERIFY(qobject_cast<MainPage*>(afterFirst.first()));
            return;
        }
        // These flows push their next page on success, so the stack holds their own page and the
        // page it pushed above expected, only once.
        if (flow == "registration step 2" || flow == "login change") {
            QCOMPARE(afterFirst.size(), expected.size() + 2); // the next page pushed once
            return;
        }
        // The remaining flows close back to expected; the login-change code flow also renames the
        // account once.
        QCOMPARE(afterFirst, expected);
        if (flow == "login change code") {
            QCOMPARE(renamed.size(), 1);
            QCOMPARE(preferences().getUsername(), QString("new@zelvo.test"));
        }
    }

    void refusedRegistrationStays_data() {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("user exists") << false;
        QTest::newRow("unreachable server") << true;
    }
    // Both rows stop on step 2 with a snack bar: the server refuses the existing login, or no
    // server answers at all.
    void refusedRegistrationStays() {
        QFETCH(bool, unreachable);
        auto* login = pushed(LoginPageCompact::page(*stack_));
        if (unreachable)
            qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
        RegisterSecondCompact* second = registerFrom(login, "demo@zelvo.test");
        const QString expected = qtTrId(unreachable ? "toast.no_internet" : "toast.user_exists");
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(), QStringList{expected}, 10000);
        QCOMPARE(stack_->top(), second);
        // Root, sign-in page, step 1 and step 2.
        QCOMPARE(stack_->count(), 4);
        QVERIFY(!second->registerButton()->isLoading());
    }

    // A login that is not an e-mail address asks for no phone number.
    void phoneFieldOnlyForAnEmailLogin() {
        auto* second = pushed(RegisterSecondCompact::page("secret-1", "+998901234567", *stack_));
        // A phone login makes step 2 leave out the phone field.
        QVERIFY(!second->phoneField());
    }

    // The reset runs through three pages; what the new-password page does with each outcome.
    void newPasswordOutcomes_data() {
        QTest::addColumn<QString>("faultPath"); // empty: none
        QTest::addColumn<QString>("outcome");
        QTest::newRow("signed in") << ""
                                   << "main page";
        QTest::newRow("password refused") << "/v2/user/reset-password"
                                          << "stays";
        QTest::newRow("sign-in refused") << "/v2/auth"
                                         << "sign-in page";
    }
    void newPasswordOutcomes() {
        QFETCH(QString, faultPath);
        QFETCH(QString, outcome);
        f().server().addUser("reset@zelvo.test", "secret-1", "Ali", "Valiyev");
        auto* login = pushed(LoginPageCompact::page(*stack_));
        // Five pages: the root, sign-in, reset, code and new password.
        ChangingPasswordPageCompact* last = resetFrom(login, "reset@zelvo.test");
        QVERIFY(last);
        QCOMPARE(stack_->count(), 5);
        // The full code was typed and sent without any press, and only once.
        QCOMPARE(f().requestCount("/v2/user/confirm"), 1); // typed, nothing pressed
        // The login is shown greyed out and cannot be edited.
        QVERIFY(!last->loginField()->edit()->isEnabled());
        QCOMPARE(last->loginField()->text(), QString("reset@zelvo.test"));
        // The fault is added only after the last page is reached, so the steps before it succeed.
        if (!faultPath.isEmpty())
            QVERIFY(f().server().addFault(testing::fault(faultPath, FaultKind::Status, 500)));
        AccountsFixture::type(last->passwordField(), "secret-9");
        AccountsFixture::type(last->confirmField(), "secret-9");
        AccountsFixture::press(last->saveButton());
        // A successful save signs in, leaving a main page alone and starting the catalogue
        // synchronisation.
        if (outcome == "main page") {
            QTRY_VERIFY_WITH_TIMEOUT(top<MainPage>(), 10000);
            QCOMPARE(stack_->count(), 1);
            QVERIFY(!preferences().getToken().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(f().requestCount("/v2/media") > 0, 10000);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts().size(), 1, 10000);
        QVERIFY(preferences().getToken().isEmpty());
        // A refused save keeps the page with its button free again. A refused sign-in after the
        // save goes back to the sign-in page, with the message shown over it.
        if (outcome == "stays") {
            QCOMPARE(stack_->top(), last);
            QCOMPARE(stack_->count(), 5);
            QVERIFY(!last->saveButton()->isLoading());
        } else {
            QCOMPARE(pages(), (QList<QWidget*>{root_, login}));
            QVERIFY(login->isVisible()); // the message shows over it
        }
    }

    void resetFailures_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("unknown login") << "login";
        QTest::newRow("wrong code") << "code";
    }
    void resetFailures() {
        QFETCH(QString, step);
        f().server().addUser("reset@zelvo.test", "secret-1", "Ali", "Valiyev");
        auto* first = pushed(ForgetPasswordPage::page(*stack_));
        AccountsFixture::type(first->loginField(),
                              step == "login" ? "nobody@zelvo.test" : "reset@zelvo.test");
        AccountsFixture::press(first->nextButton());
        // An unknown login is refused on the first page, which stays on top.
        if (step == "login") {
            QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts().size(), 1, 10000);
            QCOMPARE(stack_->top(), first);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(top<ConfirmPasswordPageCompact>(), 10000);
        auto* code = top<ConfirmPasswordPageCompact>();
        // Four digits and a press send nothing. "x5" adds only the 5, which completes a wrong
        // five-digit code that is sent on its own, so exactly one confirm request is made.
        QTest::keyClicks(code->codeField(), "9876");
        AccountsFixture::press(code->nextButton()); // four digits send nothing
        QTest::keyClicks(code->codeField(), "x5");  // letters never reach the code
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts(),
                                  QStringList{qtTrId("toast.wrong_confirmation_code")}, 10000);
        QCOMPARE(f().requestCount("/v2/user/confirm"), 1);
        QCOMPARE(pages(), (QList<QWidget*>{root_, first, code}));
    }

    // The login change: its code page closes itself only, also when the code is sent twice, and
    // the change page keeps its input beneath.
    void loginChangeStoresTheLoginAsTyped() {
        signInAs("change@zelvo.test", "secret-1");
        auto* change = pushed(ChangeLoginPage::page(*stack_));
        // The current login is shown in a label inside the field.
        QCOMPARE(change->currentLoginField()->findChild<QLabel*>()->text(),
                 QString("change@zelvo.test"));
        AccountsFixture::type(change->newLoginField(), "998901234567");
        AccountsFixture::type(change->passwordField(), "secret-1");
        AccountsFixture::press(change->changeButton());
        QTRY_VERIFY_WITH_TIMEOUT(top<ChangeLoginConfirmCode>(), 10000);
        auto* code = top<ChangeLoginConfirmCode>();
        QCOMPARE(pages(), (QList<QWidget*>{root_, change, code}));
        // A wrong code: the message, and the button is free again at once.
        QTest::keyClicks(code->codeField(), "00000");
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts().size(), 1, 10000);
        QVERIFY(!code->nextButton()->isLoading());
        // With 300 ms of delay, the typed code and the press are both sent before either answer
        // lands, so the test waits for two answers.
        auto slow = testing::fault("/v2/user/confirm-change-username", FaultKind::Slow);
        slow.delayMs = 300;
        QVERIFY(f().server().addFault(slow));
        AnswerCounter answers;
        typeCode(code->codeField(), f().server().confirmationCode("+998901234567"));
        AccountsFixture::press(code->nextButton());
        QTRY_COMPARE_WITH_TIMEOUT(answers.of("/v2/user/confirm-change-username"), 2, 10000);
        QCoreApplication::processEvents();
        // Only the code page closes; the change page keeps its input beneath it.
        QCOMPARE(pages(), (QList<QWidget*>{root_, change}));
        // The login is stored as it was typed, without a plus added.
        QTRY_COMPARE_WITH_TIMEOUT(preferences().getUsername(), QString("998901234567"), 10000);
        QCOMPARE(change->newLoginField()->text(), QString("998901234567"));
        QCOMPARE(change->passwordField()->text(), QString("secret-1"));
    }

    void loginChangeFailures_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("wrong password") << "wrong-1" << false;
        QTest::newRow("unreachable server") << "secret-1" << true;
    }
    void loginChangeFailures() {
        QFETCH(QString, password);
        QFETCH(bool, unreachable);
        signInAs("change@zelvo.test", "secret-1");
        if (unreachable)
            qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
        auto* change = pushed(ChangeLoginPage::page(*stack_));
        AccountsFixture::type(change->newLoginField(), "other@zelvo.test");
        AccountsFixture::type(change->passwordField(), password);
        // Return in the password edit submits, and each failure leaves the page with one snack bar
        // and a free button.
        QTest::keyClick(change->passwordField()->edit(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(f().snackbarTexts().size(), 1, 10000);
        QCOMPARE(pages(), (QList<QWidget*>{root_, change}));
        QVERIFY(!change->changeButton()->isLoading());
    }

    // Tab runs top to bottom; every control is named; Escape goes back; the eye turns with
    // Space; a field's message is heard with the field.
    void signInPageByKeyboardAndScreenReader() {
        auto* login = pushed(LoginPageCompact::page(*stack_));
        QCOMPARE(QApplication::focusWidget(), login->loginField()->edit());
        SocialLogin* row = login->providers();
        // Nine controls, from the login edit down to the three provider buttons.
        const QList<QWidget*> expected{login->loginField()->edit(),
                                       login->passwordField()->edit(),
                                       eyeOf(login->passwordField()),
                                       login->forgetLink(),
                                       login->signInButton(),
                                       login->registerLink(),
                                       row->button(ScLoginCubit::Provider::google),
                                       row->button(ScLoginCubit::Provider::facebook),
                                       row->button(ScLoginCubit::Provider::apple)};
        QList<QWidget*> reached{QApplication::focusWidget()};
        // Eight Tab presses reach the remaining eight controls after the one that has the focus.
        for (int press = 1; press < expected.size(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(reached, expected);
        for (QWidget* control : reached) {
            const QString name =
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), control->metaObject()->className());
        }
        // Index 6 is the Google button, whose accessible name is the provider's plain name.
        QCOMPARE(QAccessible::queryAccessibleInterface(reached.at(6))->text(QAccessible::Name),
                 QString("Google"));

        eyeOf(login->passwordField())->setFocus();
        // Space on the focused eye shows the password as plain text.
        QTest::keyClick(eyeOf(login->passwordField()), Qt::Key_Space);
        QCOMPARE(login->passwordField()->edit()->echoMode(), QLineEdit::Normal);

        login->loginField()->edit()->setFocus();
        // Return on the empty login field puts the field's error into its accessible description
        // and sends no request.
        QTest::keyClick(login->loginField()->edit(), Qt::Key_Return);
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(login->loginField()->edit());
        QCOMPARE(field->text(QAccessible::Description), qtTrId("login.enter_email_phone"));
        QCOMPARE(f().requestCount("/v2/auth"), 0);

        // Escape pops the sign-in page, leaving only the root.
        QTest::keyClick(login->loginField()->edit(), Qt::Key_Escape);
        QCOMPARE(pages(), QList<QWidget*>{root_});
    }

    // Every control a page offers is reached by Tab and heard by name; the page is named too.
    void everyControlIsNamed_data() {
        // One row per page of the account flows, nine in all.
        QTest::addColumn<QString>("page");
        for (const char* page :
             {"sign-in", "registration", "registration step 2", "registration code", "reset",
              "reset code", "new password", "login change", "login change code"})
            QTest::newRow(page) << QString(page);
    }
    void everyControlIsNamed() {
        QFETCH(QString, page);
        signInAs("named@zelvo.test", "secret-1");
        const QString login = "named@zelvo.test";
        QWidget* shown = nullptr;
        if (page == "sign-in")
            shown = LoginPageCompact::page(*stack_);
        else if (page == "registration")
            shown = new RegisterFirst(*stack_);
        else if (page == "registration step 2")
            shown = RegisterSecondCompact::page("secret-1", login, *stack_);
        else if (page == "registration code")
            shown = RegisterConfirmCompact::page(login, "secret-1", *stack_);
        else if (page == "reset")
            shown = ForgetPasswordPage::page(*stack_);
        else if (page == "reset code")
            shown = ConfirmPasswordPageCompact::page(login, *stack_);
        else if (page == "new password")
            shown = ChangingPasswordPageCompact::page(login, *stack_);
        else if (page == "login change")
            shown = ChangeLoginPage::page(*stack_);
        else
            shown = ChangeLoginConfirmCode::page(login, *stack_);
        pushed(shown);
        // The page itself has an accessible name as well as its controls.
        QVERIFY(!QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name).isEmpty());
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first && shown->isAncestorOf(first)); // the page opens on its first control
        int controls = 0;
        // Walks the Tab cycle from the first control, checking each name, and stops when the focus
        // returns to the first or after 31 controls. controls counts the Tab presses that did not
        // return, so a cycle of three controls ends at 2.
        for (QWidget* control = first;; ++controls) {
            const QString name =
                QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(page + ": " + control->objectName() + " " +
                                                 control->metaObject()->className()));
            QTest::keyClick(control, Qt::Key_Tab);
            control = QApplication::focusWidget();
            if (control == first || controls > 30)
                break;
        }
        // At least three controls in the Tab cycle.
        QVERIFY(controls >= 2);
    }

    // A change of language reaches a page that is open, texts and names alike.
    void openPageFollowsTheLanguage() {
        testing::await(Localization::instance().ensureInitialized());
        auto* first = pushed(new RegisterFirst(*stack_));
        auto* second = pushed(RegisterSecondCompact::page("secret-1", "new@zelvo.test", *stack_));
        // The texts are read while the page is in Russian, and the start locale is put back before
        // any comparison, so a failing check does not leave Russian for the tests that follow.
        Localization::instance().setLocale({"ru", "RU"});
        // The language change reaches the widgets through the event loop.
        QTRY_COMPARE(second->registerButton()->text(), QString("Продолжить"));
        const QString label = second->firstNameField()->findChild<QLabel*>()->text();
        const QString boxName = second->termsBox()->accessibleName();
        const QString eyeName = eyeOf(first->passwordField())->accessibleName();
        // Translated while Russian is still loaded, so it is the Russian name for the eye.
        const QString russianEyeName = qtTrId("login.show_password");
        Localization::instance().setLocale(Localization::startLocale());
        QCOMPARE(eyeName, russianEyeName);
        QCOMPARE(label, QString("Имя"));
        QVERIFY(boxName.startsWith(QString("Условия использования")));
        // The button leaves the Russian text once the start locale is back.
        QTRY_VERIFY(second->registerButton()->text() != QString("Продолжить"));
    }

    // The same on registration step 2, down to the terms box and the link beside it.
    void registrationStepTwoByKeyboard() {
        auto* second = pushed(RegisterSecondCompact::page("secret-1", "new@zelvo.test", *stack_));
        QCOMPARE(QApplication::focusWidget(), second->firstNameField()->edit());
        // Eight controls, down to the terms box, the text beside it, the register button and the
        // back link.
        const QList<QWidget*> expected{second->firstNameField()->edit(),
                                       second->lastNameField()->edit(),
                                       second->cityField()->edit(),
                                       second->phoneField()->edit(),
                                       second->termsBox(),
                                       second->termsText(),
                                       second->registerButton(),
                                       second->backLink()};
        QList<QWidget*> reached{QApplication::focusWidget()};
        for (int press = 1; press < expected.size(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(reached, expected);
        for (QWidget* control : reached)
            QVERIFY(
                !QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
        // Space ticks the box; Enter on the text beside it opens the terms.
        second->termsBox()->setFocus();
        QTest::keyClick(second->termsBox(), Qt::Key_Space);
        QVERIFY(second->termsBox()->isChecked());
        QTest::keyClick(second->termsText(), Qt::Key_Return);
        // Return on the terms text opens the browser once, at the /terms.php path.
        QTRY_COMPARE(f().fixture().platform().browser->opened.size(), 1);
        QCOMPARE(f().fixture().platform().browser->opened.first().path(), QString("/terms.php"));
        // Return on the focused link goes back, as a press does.
        second->backLink()->setFocus();
        QTest::keyClick(second->backLink(), Qt::Key_Return);
        // Going back pops step 2, leaving only the root.
        QCOMPARE(pages(), QList<QWidget*>{root_});
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCompactAccountPages)
#include "tst_compact_account_pages.moc"
