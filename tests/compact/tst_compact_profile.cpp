#include "AwaitTask.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "ScriptedProviderServices.h"
#include "ServerFixture.h"
#include "accounts/DeleteProfileBloc.h"
#include "accounts/ProfileBloc.h"
#include "base/ErrorReporter.h"
#include "compact/DeleteProfileConfirm.h"
#include "compact/DeleteProfileQuestion.h"
#include "compact/ProfileHeaderCard.h"
#include "compact/ProfilePage.h"
#include "compact/SocialLogin.h"
#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/SnackBar.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/BuildSettings.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zelvo;
using devserver::FaultKind;

namespace {

// Upper bound in milliseconds for waits on the server's answers, longer than the default QTRY
// timeout.
constexpr int answerTimeout = 15000;

// What a signed-in user has in the preferences once a sign-in has been stored.
void storeNames(const QString& first, const QString& last, const QString& username) {
    Preferences& preferences = Preferences::instance();
    preferences.setFirstName(first);
    preferences.setLastName(last);
    preferences.setUsername(username);
}

// The sheets, questions and snack bars laid over a widget and its children.
template <class Content> Content* openContent(QWidget* host) {
    // Returns the first Content found inside an overlay that is not explicitly hidden, or nullptr
    // when there is none.
    for (OverlayDialog* dialog : host->findChildren<OverlayDialog*>()) {
        if (auto* content = dialog->findChild<Content*>(); content && !dialog->isHidden())
            return content;
    }
    return nullptr;
}

// Matches the object name sheetRow and a text equal to the translation of key, so the lookup
// follows the current language; it returns nullptr when no row matches.
QPushButton* sheetRow(QWidget* host, const char* key) {
    for (QPushButton* row : host->findChildren<QPushButton*>(QStringLiteral("sheetRow"))) {
        if (row->text() == qtTrId(key))
            return row;
    }
    return nullptr;
}

// The titles of the library marked as bought (campaign titles aside), in id order.
QList<qint64> boughtIds(BooksDao* books) {
    // Joins bought books and bought audios and keeps the ids whose purchased flag is exactly 1,
    // counting a missing flag as 0 and a missing id as -1. Sorting makes the result independent of
    // query order.
    QList<Items> titles = testing::await(books->getAllBooksPurchasedUpDesc());
    titles += testing::await(books->getAllAudiosPurchasedUpDesc());
    QList<qint64> ids;
    for (const Items& title : titles) {
        if (title.purchased.value_or(0) == 1)
            ids << title.id.value_or(-1);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Nothing listens on that port: every request fails to connect.
void makeApiUnreachable() {
    qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
}

// Collects the text of every snack bar under the widget, shown or not; the tests compare the count
// to require a single message.
QStringList snackbarTexts(QWidget* window) {
    QStringList texts;
    for (const SnackBar* bar : window->findChildren<SnackBar*>())
        texts << bar->text();
    return texts;
}

} // namespace

// The compact profile against the local publisher server: the header, the account sheet,
// sign-out and the account's deletion, on a window stack like the compact layout's.
class TestCompactProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ServerFixture> server_;
    // Reset in cleanup before the library is drained and the server stops.
    std::unique_ptr<NavigationStack> stack_;
    // The stack's root page that holds the profile, as the compact main page does.
    QWidget* main_ = nullptr;
    // Lives inside main_; signOutEndsWhenItsPageIsGone deletes it and sets this to null.
    ProfilePage* profile_ = nullptr;

    devserver::DevServer& server() { return server_->server(); }
    // Counts the requests the server has logged for a path since this test's fixture started.
    int requestCount(const QString& path) const { return int(server_->requestsTo(path).size()); }

    // Plain named widgets stand in for the pages the profile pushes; tests recognise them by the
    // objectName of the stack's top.
    QWidget* standIn(const char* name) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        return page;
    }

    // Registers the user on the server and stores a token the server issued for it, together with
    // the names, so the profile shows as signed in without any sign-in page.
    void signIn(const QString& login) {
        server().addUser(login, QStringLiteral("secret-1"), QStringLiteral("Ali"),
                         QStringLiteral("Valiyev"));
        testing::await(Preferences::instance().setToken(server().tokenFor(login)));
        storeNames(QStringLiteral("Ali"), QStringLiteral("Valiyev"), login);
    }

    // Clicking a signed-in header opens the account sheet; the result is null if no sheet opened.
    OverlayDialog* openSheet() {
        QTest::mouseClick(profile_->header(), Qt::LeftButton);
        return profile_->accountSheet();
    }

    // Opens the code page through the sheet and the question, as the user does.
    DeleteProfileConfirm* openCodePage() {
        // Each step returns nullptr on failure, so callers need a single QVERIFY. The yes answer
        // sends the deletion request, and the code page is pushed only after the server answers,
        // hence the wait on the stack's top.
        openSheet();
        QTest::mouseClick(sheetRow(main_, "profile.doyouwantdelete"), Qt::LeftButton);
        auto* question = openContent<DeleteProfileQuestion>(main_);
        if (!question)
            return nullptr;
        QTest::mouseClick(question->yesButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return qobject_cast<DeleteProfileConfirm*>(stack_->top()); },
                             answerTimeout))
            return nullptr;
        return qobject_cast<DeleteProfileConfirm*>(stack_->top());
    }

    void typeCode(DeleteProfileConfirm* page, const QString& code) {
        // Focuses the field first so that the key clicks reach its input.
        page->codeField()->setFocus();
        QTest::keyClicks(page->codeField(), code);
    }

    void save(const QString& name) {
        // Grabs the whole stack once it settles and fails under the name on a null image; with the
        // variable set, it writes compact-<name>-<data tag>.png.
        const QImage shot = testing::grabWhenSettled(stack_.get());
        QVERIFY2(!shot.isNull(), qPrintable(name));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(shot.save(QDir(folder).filePath(
            QStringLiteral("compact-%1-%2.png").arg(name, QTest::currentDataTag()))));
    }

    // No request carries the old token after the sign-in was forgotten.
    void verifySynchronisedSignedOut() {
        // Waits for the first media request after the sign-out, then requires any Authorization
        // header it carries to trim to the bare scheme with no token.
        QTRY_VERIFY_WITH_TIMEOUT(requestCount("/v2/media") > 0, answerTimeout);
        const auto media = server_->requestsTo("/v2/media");
        for (const auto& [name, value] : media.first().headers)
            QVERIFY(name.toLower() != "authorization" || value.trimmed() == "Bearer");
    }

private Q_SLOTS:
    void init() {
        // A fresh server and stack for every test function, so users, faults and logged requests
        // never carry over between rows.
        server_ = std::make_unique<testing::ServerFixture>();
        stack_ = std::make_unique<NavigationStack>();
        stack_->resize(360, 640);
        main_ = new QWidget;
        main_->setObjectName(QStringLiteral("main"));
        auto* column = new QVBoxLayout(main_);
        column->setContentsMargins(0, 0, 0, 0);
        stack_->setRoot(main_);
        profile_ = ProfilePage::page(*stack_,
                                     {[this] { return standIn("signInPage"); },
                                      [this] { return standIn("changeLoginPage"); }},
                                     main_);
        column->addWidget(profile_);
        stack_->show();
        // The tests click and check focus, so they wait until the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(stack_.get()));
    }

    void cleanup() {
        // A synchronisation a sign-out started ends before the library closes.
        QTRY_VERIFY_WITH_TIMEOUT(!NetworkBloc::instance().isSynchronising(), answerTimeout);
        // The stack goes first and the server last; the library is drained in between.
        stack_.reset();
        // Runs the pending deleteLater deletions now, since no event loop turn comes before the
        // library is drained.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing::drainLibrary();
        server_.reset();
    }

    void signedOutHeaderOpensTheSignInPage() {
        ProfileHeaderCard* header = profile_->header();
        QCOMPARE(header->shows(), ProfileHeaderCard::Shows::signedOut);
        QCOMPARE(header->nameLine(), qtTrId("profile.login_or_register"));
        QCOMPARE(header->secondLine(), qtTrId("profile.you_are_not_logged_in"));
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(stack_->top()->objectName(), QString("signInPage"));
        QVERIFY(!profile_->accountSheet());
    }

    void signedInHeaderShowsTheStoredNamesAsPlainText() {
        signIn(QStringLiteral("ali@zelvo.test"));
        // Overwrites the first name with markup after the sign-in; the name line must keep it
        // verbatim as plain text, joined to the last name by one space.
        storeNames(QStringLiteral("<b>Ali</b>"), QStringLiteral("Valiyev"),
                   QStringLiteral("ali@zelvo.test"));
        ProfileHeaderCard* header = profile_->header();
        QCOMPARE(header->shows(), ProfileHeaderCard::Shows::signedIn);
        QCOMPARE(header->nameLine(), QString("<b>Ali</b> Valiyev"));
        QCOMPARE(header->secondLine(), QString("ali@zelvo.test"));
        // The header reaches accessibility as a button whose name includes the username.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(header);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QVERIFY(accessible->text(QAccessible::Name).contains("ali@zelvo.test"));
    }

    // The status column holds 0 to leave the logout endpoint alone, -1 to point the API at an
    // unreachable host, or else the status the server must answer with.
    void signOut_data() {
        QTest::addColumn<int>("logoutStatus"); // 0: the server's own answer; -1: unreachable
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("accepted") << 0 << true;
        // The server no longer knows the token: the sign-in here goes all the same.
        QTest::newRow("token unknown") << 401 << true;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("unreachable") << -1 << false;
    }
    void signOut() {
        QFETCH(int, logoutStatus);
        QFETCH(bool, signedOut);
        signIn(QStringLiteral("leaver@zelvo.test"));
        // Sets up only one kind of failure per row; a zero status adds no fault.
        if (logoutStatus < 0)
            makeApiUnreachable();
        else if (logoutStatus)
            QVERIFY(
                server().addFault(testing::fault("/auth/logout", FaultKind::Status, logoutStatus)));
        openSheet();
        // Some content is open over main_ before the logout row is clicked.
        QVERIFY(openContent<QWidget>(main_));
        QTest::mouseClick(sheetRow(main_, "profile.logout"), Qt::LeftButton);
        // No question; the sheet closes and the header shows the request under way.
        QTRY_VERIFY(!profile_->accountSheet());
        // Checked right after the click, before waiting for the bloc to leave loading.
        QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::busy);
        QTRY_VERIFY_WITH_TIMEOUT(profile_->bloc()->state() != ProfileBloc::State::loading,
                                 answerTimeout);
        // On failure the token stays, one snack bar reports it, the profile stays on top, and no
        // synchronisation starts, so no media request is logged.
        if (!signedOut) {
            QCOMPARE(profile_->bloc()->state(), ProfileBloc::State::signOutFailed);
            QCOMPARE(snackbarTexts(stack_.get()).size(), 1);
            QVERIFY(!Preferences::instance().getToken().isEmpty());
            QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::signedIn);
            QCOMPARE(stack_->top(), main_);
            QCOMPARE(requestCount("/v2/media"), 0);
            return;
        }
        QVERIFY(Preferences::instance().getToken().isEmpty());
        QCOMPARE(Preferences::instance().getUsername(), QString());
        QCOMPARE(Preferences::instance().getFirstName(), QString());
        QCOMPARE(stack_->top()->objectName(), QString("signInPage"));
        verifySynchronisedSignedOut();
        // Going back shows the profile, signed out.
        stack_->pop();
        QCOMPARE(stack_->top(), main_);
        QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::signedOut);
    }

    // A sign-out the server accepts after the profile went (another entry was chosen) still
    // ends the sign-in here.
    void signOutEndsWhenItsPageIsGone() {
        signIn(QStringLiteral("hasty@zelvo.test"));
        // A slow fault on the logout endpoint, delayed by 300 ms, so the answer arrives only after
        // the profile is deleted below.
        devserver::EndpointFault slow = testing::fault("/auth/logout", FaultKind::Slow, 200, 1);
        slow.delayMs = 300;
        QVERIFY(server().addFault(slow));
        profile_->bloc()->logOut();
        // Deletes the page while its request is in flight; the answer must still clear the token
        // and start a synchronisation, and the stack is left at main_.
        delete profile_;
        profile_ = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(Preferences::instance().getToken().isEmpty(), answerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(requestCount("/v2/media") > 0, answerTimeout);
        QCOMPARE(stack_->top(), main_);
    }

    // The emptying of the catalogue is queued before the synchronisation's writes, so once it
    // has ended the catalogue is full again and nothing in it is bought.
    void signOutLeavesNoTitlePurchased() {
        BooksDao* books = testing::await(DbSingleton::instance().getDb());
        QVERIFY(books);
        const QString login = server().config().demoLogin;
        // The demo account owns titles 3 and 4 on the server, so after signing in as it, a full
        // synchronisation marks both as bought locally.
        server().purchase(login, {3, 4});
        server_->signInDemo();
        NetworkBloc& network = NetworkBloc::instance();
        network.getAll();
        QTRY_VERIFY_WITH_TIMEOUT(boughtIds(books).contains(3), answerTimeout);
        QVERIFY(boughtIds(books).contains(4));
        QTRY_VERIFY_WITH_TIMEOUT(!network.isSynchronising(), answerTimeout);
        // Counts the media requests before the logout, so the check below can tell that a new
        // synchronisation run started.
        const int runsBefore = requestCount("/v2/media");

        profile_->bloc()->logOut();
        QTRY_COMPARE_WITH_TIMEOUT(profile_->bloc()->state(), ProfileBloc::State::signedOut,
                                  answerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(requestCount("/v2/media") > runsBefore, answerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!network.isSynchronising(), answerTimeout);
        // The catalogue must hold unbought entries and no bought ones, meaning it was refilled and
        // its purchase flags were reset.
        QVERIFY(!testing::await(books->getAllNotPurchased()).isEmpty());
        QCOMPARE(boughtIds(books), QList<qint64>());
    }

    // The sheet belongs to the profile: the login change page covers it, and going back finds it
    // open still. It keeps the focus and Escape closes it.
    void accountSheetStaysBeneathThePageItOpened() {
        signIn(QStringLiteral("sheet@zelvo.test"));
        OverlayDialog* sheet = openSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        // Opening the sheet moves the focus into it, and six Tab presses must keep it there.
        QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        }
        // Each of the three rows exists in the current language and has its visible text as its
        // accessible name.
        for (const char* key :
             {"profile.change_username", "profile.logout", "profile.doyouwantdelete"}) {
            QPushButton* row = sheetRow(main_, key);
            QVERIFY2(row, key);
            QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name),
                     qtTrId(key));
        }
        QTest::mouseClick(sheetRow(main_, "profile.change_username"), Qt::LeftButton);
        QCOMPARE(stack_->top()->objectName(), QString("changeLoginPage"));
        QVERIFY(!sheet->isVisible());
        // Though hidden under the pushed page, the sheet is still the profile's account sheet;
        // popping the page shows it again with the focus inside.
        QCOMPARE(profile_->accountSheet(), sheet);
        stack_->pop();
        QVERIFY(sheet->isVisible());
        QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!profile_->accountSheet());
    }

    // yes picks the answer; deleteStatus works like signOut's status column but on the deletion
    // endpoint; the code page opens only when that request succeeds.
    void deletionQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("deleteStatus"); // 0: the server's own answer; -1: unreachable
        QTest::addColumn<bool>("codePageOpens");
        QTest::newRow("no") << false << 0 << false;
        QTest::newRow("yes") << true << 0 << true;
        QTest::newRow("yes, refused") << true << 500 << false;
        QTest::newRow("yes, unreachable") << true << -1 << false;
    }
    void deletionQuestion() {
        QFETCH(bool, yes);
        QFETCH(int, deleteStatus);
        QFETCH(bool, codePageOpens);
        signIn(QStringLiteral("asker@zelvo.test"));
        if (deleteStatus < 0)
            makeApiUnreachable();
        else if (deleteStatus)
            QVERIFY(server().addFault(
                testing::fault("/v2/user/delete", FaultKind::Status, deleteStatus)));
        // Spies on the error reporter's notices, whose first argument is the message shown to the
        // user.
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        openSheet();
        QTest::mouseClick(sheetRow(main_, "profile.doyouwantdelete"), Qt::LeftButton);
        QTRY_VERIFY(!profile_->accountSheet());
        auto* question = openContent<DeleteProfileQuestion>(main_);
        QVERIFY(question);
        QAccessibleInterface* dialog =
            QAccessible::queryAccessibleInterface(question->parentWidget());
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), qtTrId("profile.doyouwantdelete"));
        // The safe answer has the focus.
        QCOMPARE(QApplication::focusWidget(), question->noButton());
        QTest::mouseClick(yes ? question->yesButton() : question->noButton(), Qt::LeftButton);
        QTRY_VERIFY(!openContent<DeleteProfileQuestion>(main_));
        if (!yes) {
            // A request sent after the answer reaches the server after anything it sent.
            profile_->bloc()->logOut();
            QTRY_COMPARE_WITH_TIMEOUT(profile_->bloc()->state(), ProfileBloc::State::signedOut,
                                      answerTimeout);
            // No deletion request was logged, even after the later logout had its answer.
            QCOMPARE(requestCount("/v2/user/delete"), 0);
            return;
        }
        // Sent at once, with no progress shown.
        QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::signedIn);
        // An unreachable host leaves nothing for the server to log, so the request count is
        // checked only when the server is reachable.
        if (deleteStatus >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(requestCount("/v2/user/delete"), 1, answerTimeout);
        if (codePageOpens) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DeleteProfileConfirm*>(stack_->top()),
                                     answerTimeout);
            QCOMPARE(notices.size(), 0);
            return;
        }
        // On refusal or no connection, one notice with the fixed text appears, the stack stays at
        // main_ and the token is kept.
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, answerTimeout);
        QCOMPARE(notices.first().first().toString(), QString("Xato"));
        QCOMPARE(stack_->top(), main_);
        QVERIFY(!Preferences::instance().getToken().isEmpty());
    }

    // A refused code shows a text of ours, never "null", and the page stays for another code.
    void refusedCode_data() {
        QTest::addColumn<int>("status");      // 0: the server's own answer to a wrong code
        QTest::addColumn<QJsonValue>("code"); // "errorCode" of a status fault
        QTest::addColumn<QString>("shown");
        // Without a status the server refuses the wrong code itself. A 400 with a numeric error
        // code maps to the same text, and a 400 without one has no fixed text, only some message.
        QTest::newRow("wrong code") << 0 << QJsonValue() << qtTrId("toast.wrong_confirmation_code");
        QTest::newRow("numeric code")
            << 400 << QJsonValue(7003) << qtTrId("toast.wrong_confirmation_code");
        QTest::newRow("no code") << 400 << QJsonValue() << QString();
    }
    void refusedCode() {
        QFETCH(int, status);
        QFETCH(QJsonValue, code);
        QFETCH(QString, shown);
        signIn(QStringLiteral("typo@zelvo.test"));
        DeleteProfileConfirm* page = openCodePage();
        QVERIFY(page);
        // Adds the fault only for rows that set a status, with the row's error code in the answer.
        if (status) {
            devserver::EndpointFault fault =
                testing::fault("/v2/user/confirm-delete", FaultKind::Status, status, 1);
            fault.errorCode = code;
            QVERIFY(server().addFault(fault));
        }
        // Four digits and a press of next leave the bloc in initial: the code is incomplete, so
        // nothing is sent.
        typeCode(page, QStringLiteral("9999"));
        page->nextButton()->click();
        QCOMPARE(page->bloc()->state(), DeleteProfileBloc::State::initial);
        // The fifth digit sends the code at once, putting the bloc in loading and the next button
        // in its loading state.
        typeCode(page, QStringLiteral("8"));
        QCOMPARE(page->bloc()->state(), DeleteProfileBloc::State::loading);
        QVERIFY(page->nextButton()->isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(page->bloc()->state(), DeleteProfileBloc::State::failed,
                                  answerTimeout);
        // Searches only under the code page, so exactly one snack bar must belong to it.
        const QStringList texts = snackbarTexts(page);
        QCOMPARE(texts.size(), 1);
        QVERIFY(!texts.first().isEmpty());
        QVERIFY(!texts.first().contains("null"));
        if (!shown.isEmpty())
            QCOMPARE(texts.first(), shown);
        QVERIFY(!page->nextButton()->isLoading());
        QCOMPARE(stack_->top(), page);
        // A refused code keeps the sign-in.
        QVERIFY(!Preferences::instance().getToken().isEmpty());
    }

    // The right code, typed (its fifth digit sends it) and pressed again: the account goes, the
    // sign-in here with it, and only the code page closes, once.
    void confirmedDeletionClosesOnlyItsPage() {
        signIn(QStringLiteral("gone@zelvo.test"));
        DeleteProfileConfirm* page = openCodePage();
        QVERIFY(page);
        QSignalSpy closings(page, &DeleteProfileConfirm::closed);
        // The fifth typed digit sends the server's own code, and the click sends it again, so the
        // server logs two confirmation requests.
        typeCode(page, server().confirmationCode("gone@zelvo.test"));
        QTest::mouseClick(page->nextButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requestCount("/v2/user/confirm-delete"), 2, answerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(closings.size(), 1, answerTimeout);
        // The single closed signal carries true.
        QCOMPARE(closings.first().first().toBool(), true);
        // Only the code page was removed, leaving the stack with just its root.
        QCOMPARE(stack_->count(), 1);
        QCOMPARE(stack_->top(), main_);
        QVERIFY(!server().hasUser("gone@zelvo.test"));
        QVERIFY(Preferences::instance().getToken().isEmpty());
        QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::signedOut);
        // After a deletion the profile bloc is back to initial, not signedOut.
        QCOMPARE(profile_->bloc()->state(), ProfileBloc::State::initial);
        verifySynchronisedSignedOut();
        // The second answer came to a page no longer on the stack: nothing else closed.
        QTRY_VERIFY_WITH_TIMEOUT(!NetworkBloc::instance().isSynchronising(), answerTimeout);
        QCOMPARE(stack_->top(), main_);
    }

    // A code answered after its page was left closes nothing that lies on the stack by then,
    // yet the deleted account's sign-in goes here too.
    void lateConfirmationClosesNothing() {
        signIn(QStringLiteral("late@zelvo.test"));
        DeleteProfileConfirm* page = openCodePage();
        QVERIFY(page);
        // A 400 ms delay, so the answer arrives after Escape has left the page and the about page
        // has been pushed.
        devserver::EndpointFault slow =
            testing::fault("/v2/user/confirm-delete", FaultKind::Slow, 200, 1);
        slow.delayMs = 400;
        QVERIFY(server().addFault(slow));
        typeCode(page, server().confirmationCode("late@zelvo.test"));
        // Escape pops the code page while its request is still pending.
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(stack_->top(), main_);
        QCOMPARE(profile_->bloc()->state(), ProfileBloc::State::initial);
        // Pushes another page, which the late answer must not pop; the stack must still show it,
        // with a count of 2.
        profile_->row("profile.about")->click();
        QWidget* about = stack_->top();
        QVERIFY(about != main_);
        // The account is gone on the server and the token is cleared, even though the page that
        // sent the code is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!server().hasUser("late@zelvo.test"), answerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(Preferences::instance().getToken().isEmpty(), answerTimeout);
        QCOMPARE(stack_->top(), about);
        QCOMPARE(stack_->count(), 2);
    }

    void outsideRowsOpenTheirAddresses_data() {
        // Each row pairs a profile row key with the address BuildSettings gives for it.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("address");
        QTest::newRow("our apps") << QByteArray("profile.ourapps")
                                  << BuildSettings::developerPage();
        QTest::newRow("help chat") << QByteArray("profile.contact") << BuildSettings::helpChat();
    }
    void outsideRowsOpenTheirAddresses() {
        QFETCH(QByteArray, row);
        QFETCH(QString, address);
        QPushButton* button = profile_->row(row.constData());
        QVERIFY(button);
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                 qtTrId(row.constData()));
        button->click();
        // The fixture's platform browser records the URLs it is asked to open, and one click must
        // open exactly one.
        QTRY_COMPARE(server_->platform().browser->opened.size(), 1);
        QCOMPARE(server_->platform().browser->opened.first(), QUrl(address));
    }

    // The development program's provider services hand over tokens of the local server's
    // provider stand-in, so the provider row signs in through the real social sign-up.
    void scriptedProvidersSignIn_data() {
        QTest::addColumn<ScLoginCubit::Provider>("provider");
        QTest::newRow("Google") << ScLoginCubit::Provider::google;
        QTest::newRow("Facebook") << ScLoginCubit::Provider::facebook;
        QTest::newRow("Apple") << ScLoginCubit::Provider::apple;
    }
    void scriptedProvidersSignIn() {
        QFETCH(ScLoginCubit::Provider, provider);
        const QString login = QStringLiteral("provider@zelvo.test");
        preview::registerScriptedProviders(server_->platform().registry(), login);
        QTest::mouseClick(profile_->header(), Qt::LeftButton);
        // After the click the top page is the host passed to SocialLogin::page, which returns the
        // provider row used below.
        QWidget* signIn = stack_->top();
        auto* row = SocialLogin::page(signIn);
        QSignalSpy signedIn(row, &SocialLogin::signedIn);
        row->button(provider)->click();
        QTRY_COMPARE_WITH_TIMEOUT(signedIn.size(), 1, answerTimeout);
        QVERIFY(!Preferences::instance().getToken().isEmpty());
        QCOMPARE(Preferences::instance().getUsername(), login);
        // One social sign-up request reaches the server, and the header shows the user signed in.
        QCOMPARE(requestCount("/qolvira/newapi/socialsignup"), 1);
        QCOMPARE(profile_->header()->shows(), ProfileHeaderCard::Shows::signedIn);
    }

    // The profile, its sheet, its question and a refused code in a 360 x 640 window, in both looks
    // and the three languages, with nothing laid outside the window. With ZELVO_SCREENSHOT_DIR
    // set, each is saved there as a PNG.
    void screens_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        QTest::newRow("light-de_DE") << false << QStringLiteral("de_DE");
        QTest::newRow("dark-de_DE") << true << QStringLiteral("de_DE");
        QTest::newRow("light-uz_UZ") << false << QStringLiteral("uz_UZ");
        QTest::newRow("dark-ru_RU") << true << QStringLiteral("ru_RU");
    }
    void screens() {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        // Toggles only when the look differs, since toggleTheme flips the look rather than setting
        // it.
        if (AppSettingsNotifier::instance().isDark() != dark)
            AppSettingsNotifier::instance().toggleTheme();
        const QStringList parts = locale.split(QLatin1Char('_'));
        // Splits the locale at its underscore into language and country.
        Localization::instance().setLocale({parts.at(0), parts.at(1)});
        signIn(QStringLiteral("screens@zelvo.test"));
        save("profile");

        OverlayDialog* sheet = openSheet();
        // The sheet's content rectangle lies inside the stack's rectangle, so nothing is cut off.
        QVERIFY(stack_->rect().contains(sheet->content()->geometry()));
        save("profile-sheet");
        sheet->dismiss();
        // askDeletion opens the question directly, without the sheet.
        OverlayDialog* question = profile_->askDeletion();
        QVERIFY(stack_->rect().contains(question->content()->geometry()));
        save("profile-question");
        question->dismiss();

        // Pushes the code page directly and adds a 422 fault with a string error code; five typed
        // digits then send the code.
        auto* page = DeleteProfileConfirm::page(*stack_);
        stack_->push(page);
        devserver::EndpointFault refused =
            testing::fault("/v2/user/confirm-delete", FaultKind::Status, 422, 1);
        refused.errorCode = QStringLiteral("invalidConfirmCode");
        QVERIFY(server().addFault(refused));
        typeCode(page, QStringLiteral("11111"));
        QTRY_COMPARE_WITH_TIMEOUT(page->bloc()->state(), DeleteProfileBloc::State::failed,
                                  answerTimeout);
        const QWidget* card = page->findChild<QWidget*>(QStringLiteral("deleteProfileCard"));
        // Maps the card into page coordinates and requires it to fit inside the page after the
        // refusal.
        QVERIFY(page->rect().contains(QRect(card->mapTo(page, QPoint()), card->size())));
        save("profile-code-refused");
    }

    void themeRowTurnsTheLook() {
        // Reads the current look so the check holds whichever theme earlier tests left.
        const bool dark = AppSettingsNotifier::instance().isDark();
        profile_->row("profile.theme")->click();
        QCOMPARE(AppSettingsNotifier::instance().isDark(), !dark);
    }
};

// Runs every private slot, with init before each and cleanup after each.
QTEST_MAIN(TestCompactProfile)
#include "tst_compact_profile.moc"
