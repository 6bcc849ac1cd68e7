/*
 * Drives the account dialogs with key presses against a local development server and checks where
 * the focus lands, the Tab order, what Return does and what the accessibility layer announces.
 * init gives each test function, and each data row, a fresh AccountsFixture, and cleanup drops it,
 * so no server users, window or open dialogs carry over. The helpers sign a user in, open
 * registration step 2 over step 1, walk the Tab cycle and climb accessible parents to the
 * enclosing dialog. The data-driven slots choose which dialog to open by a string column that is
 * matched branch by branch.
 */
#include "AccessibilityRecorder.h"
#include "AccountsFixture.h"
#include "AwaitTask.h"
#include "DevServer.h"
#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/ChangeLoginDesktop.h"
#include "accounts/DeleteAlertDialog.h"
#include "accounts/DeleteConfirm.h"
#include "accounts/ForgetPasswordDesktop.h"
#include "accounts/FormField.h"
#include "accounts/LoginPage.h"
#include "accounts/LogoutConfirmDialog.h"
#include "accounts/RegisterDesktop.h"
#include "accounts/RegisterSecond.h"
#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"
#include "kit/SnackBar.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using testing::AccessibilityRecorder;
using testing::AccountsFixture;

// The account dialogs worked by the keyboard only and heard through the accessibility interface.
class TestAccountKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsFixture> accounts_;

    // Dereferences the fixture without a check, so it is only usable between init and cleanup.
    AccountsFixture& f() { return *accounts_; }

    // Adds the user on the server with a fixed password and name. It waits for the server-issued
    // token to be stored before setting the username, so a dialog opened next finds a signed-in
    // account.
    void signInAs(const QString& login) {
        f().server().addUser(login, QStringLiteral("secret-1"), QStringLiteral("Ali"),
                             QStringLiteral("Valiyev"));
        testing::await(Preferences::instance().setToken(f().server().tokenFor(login)));
        Preferences::instance().setUsername(login);
    }

    // Registration step 2 for the login, opened over step 1 as the first step opens it.
    RegisterSecond* openSecondStep(const QString& login) {
        // Step 1 is shown over the fixture window and passed to step 2, together with the password
        // and login that step 1 would otherwise have collected.
        auto* first = RegisterDesktop::show(&f().window());
        return RegisterSecond::show(first, QStringLiteral("secret-1"), login);
    }

    // The controls Tab reaches from the focused one, once round.
    static QList<QWidget*> tabCycle() {
        // Starts from the current focus widget and presses Tab at most 30 times, stopping when the
        // focus comes back to the start. The start is listed only once, so a cycle of four
        // controls gives four entries. If the focus never returns, up to 31 widgets come back.
        QList<QWidget*> cycle{QApplication::focusWidget()};
        for (int press = 0; press < 30; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == cycle.first())
                break;
            cycle << QApplication::focusWidget();
        }
        return cycle;
    }

    // Walks up from the widget's accessible interface through parent() and stops at the first
    // interface whose role is Dialog, which may be the widget's own. Returns null when no ancestor
    // is a dialog or the widget has no interface.
    static QAccessibleInterface* enclosingDialog(QWidget* widget) {
        for (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
             accessible; accessible = accessible->parent()) {
            if (accessible->role() == QAccessible::Dialog)
                return accessible;
        }
        return nullptr;
    }

    // The password visibility toggle has no accessor; it is found as a QToolButton child named
    // "eyeButton", and is null if the field has none.
    static QAbstractButton* eyeOf(FormField* field) {
        return field->findChild<QToolButton*>(QStringLiteral("eyeButton"));
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each one starts with its own server
    // state and window.
    void init() { accounts_ = std::make_unique<AccountsFixture>(); }
    void cleanup() { accounts_.reset(); }

    // What is typed right after a dialog opens goes into its first field; a question without
    // fields waits on its default button.
    void dialogsOpenOnTheirFirstFieldOrDefaultButton_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("sign-in") << "sign-in";
        QTest::newRow("registration") << "registration";
        QTest::newRow("registration step 2") << "registration step 2";
        QTest::newRow("password reset") << "password reset";
        QTest::newRow("login change") << "login change";
        QTest::newRow("sign-out") << "sign-out";
        QTest::newRow("account deletion") << "account deletion";
    }
    // Signs in first, so the dialogs that need an account (login change, sign-out, deletion) have
    // one. Each branch keeps the control that should hold the focus: the first field's line edit,
    // or the yes button for the two questions.
    void dialogsOpenOnTheirFirstFieldOrDefaultButton() {
        QFETCH(QString, dialog);
        signInAs(QStringLiteral("keys@zelvo.test"));
        QWidget* expected = nullptr;
        QWidget* window = &f().window();
        if (dialog == "sign-in")
            expected = LoginPage::show(window, {})->loginField()->edit();
        else if (dialog == "registration")
            expected = RegisterDesktop::show(window)->loginField()->edit();
        else if (dialog == "registration step 2")
            expected = openSecondStep(QStringLiteral("new@zelvo.test"))->firstNameField()->edit();
        else if (dialog == "password reset")
            expected = ForgetPasswordDesktop::show(window)->loginField()->edit();
        else if (dialog == "login change")
            expected = ChangeLoginDesktop::show(window)->newLoginField()->edit();
        else if (dialog == "sign-out")
            expected = LogoutConfirmDialog::show(window)->yesButton();
        else if (dialog == "account deletion")
            expected = DeleteAlertDialog::show(window)->yesButton();
        // Fails when the row's string matched no branch or a getter gave null.
        QVERIFY(expected);
        QCOMPARE(QApplication::focusWidget(), expected);
        // Only text fields are typed into; for a button, the focus check is the whole test. The
        // keys go to the focus widget rather than to the edit, so "ali" only arrives if the focus
        // really is there.
        if (auto* edit = qobject_cast<QLineEdit*>(expected)) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ali"));
            QCOMPARE(edit->text(), QStringLiteral("ali"));
        }
    }

    // Tab goes top to bottom as the eye does, whatever order the controls were made in.
    void tabFollowsWhatTheEyeSees() {
        LoginPage* login = LoginPage::show(&f().window(), {});
        const QList<QWidget*> signIn = tabCycle();
        // Maps a widget to its place in the cycle, or to -1 when Tab never reached it, which makes
        // the comparisons below fail.
        const auto at = [&signIn](QWidget* widget) { return signIn.indexOf(widget); };
        QCOMPARE(at(login->loginField()->edit()), 0);
        QCOMPARE(at(login->passwordField()->edit()), 1);
        QCOMPARE(at(eyeOf(login->passwordField())), 2);
        QPushButton* forgot = nullptr;
        // The forgot-password link has no accessor. It is picked out of the page's push buttons by
        // its translated label, and the last match wins.
        for (QPushButton* link : login->findChildren<QPushButton*>()) {
            if (link->text() == qtTrId("login.forget"))
                forgot = link;
        }
        QCOMPARE(at(forgot), 3);
        // The sign-in button only has to come after the link, not at index 4, so other controls
        // may sit between them.
        QVERIFY(at(login->signInButton()) > at(forgot));
        // Closed so that the next tabCycle starts from the focus of the registration dialog
        // instead.
        login->close();

        RegisterSecond* second = openSecondStep(QStringLiteral("new@zelvo.test"));
        // Checked first so that the six indices compared below all belong to real controls.
        QVERIFY(second->phoneField());
        const QList<QWidget*> registration = tabCycle();
        auto* terms = second->findChild<QPushButton*>(QStringLiteral("termsLink"));
        QList<int> order;
        for (QWidget* control :
             QList<QWidget*>{second->firstNameField()->edit(), second->lastNameField()->edit(),
                             second->cityField()->edit(), second->phoneField()->edit(), terms,
                             second->registerButton()})
            order << registration.indexOf(control);
        // The six controls must be consecutive from the focused first-name edit, in the order they
        // are seen from top to bottom.
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5}));
    }

    // Return presses the focused button as Space does.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("onYes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void returnPressesTheFocusedButton() {
        QFETCH(bool, onYes);
        signInAs(QStringLiteral("leaver@zelvo.test"));
        // The question opens with the focus on yes; one Backtab moves it to no.
        LogoutConfirmDialog* question = LogoutConfirmDialog::show(&f().window());
        if (!onYes)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The cast gives both branches of the conditional one type.
        QCOMPARE(QApplication::focusWidget(),
                 onYes ? static_cast<QWidget*>(question->yesButton()) : question->noButton());
        // Return closes the question either way. The logout answer is asynchronous, so the test
        // waits up to 10 s for every dialog to close. Only yes sends the logout request and clears
        // the stored token.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(f().openDialogs(), 0, 10000);
        QCOMPARE(f().requestCount("/auth/logout"), onYes ? 1 : 0);
        QCOMPARE(Preferences::instance().getToken().isEmpty(), onYes);
    }

    // The question closes after the code dialog has opened over it: the code dialog keeps the
    // focus, so the code can be typed at once.
    void theDeletionCodeDialogTakesTheFocus() {
        signInAs(QStringLiteral("gone@zelvo.test"));
        // The deletion question opens with the focus on yes, so Return confirms it.
        DeleteAlertDialog::show(&f().window());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // First waits for the code dialog to exist. The count then falling to 1 shows that the
        // question closed after the code dialog opened, which is what leaves the focus with the
        // code dialog.
        QTRY_VERIFY_WITH_TIMEOUT(f().top<DeleteConfirm>(), 10000);
        QTRY_COMPARE(f().openDialogs(), 1);
        auto* code = f().top<DeleteConfirm>();
        QCOMPARE(QApplication::focusWidget(), code->codeField());
        // Types the code the server issued for that login, and Return sends it. Success clears the
        // token and closes every dialog.
        QTest::keyClicks(QApplication::focusWidget(),
                         f().server().confirmationCode("gone@zelvo.test"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Preferences::instance().getToken().isEmpty(), 10000);
        QTRY_COMPARE(f().openDialogs(), 0);
    }

    // A screen reader hears a dialog as a dialog with its title, never an object's name.
    void dialogsAreAnnouncedByTitleAndRole_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("titleKey");
        QTest::newRow("sign-in") << "sign-in"
                                 << "login.welcome";
        QTest::newRow("registration") << "registration"
                                      << "reg.reg";
        QTest::newRow("sign-out") << "sign-out"
                                  << "profile.logout";
        QTest::newRow("deletion code") << "deletion code"
                                       << "profile.delete_account";
    }
    void dialogsAreAnnouncedByTitleAndRole() {
        QFETCH(QString, dialog);
        QFETCH(QString, titleKey);
        signInAs(QStringLiteral("heard@zelvo.test"));
        // Made before the dialog opens, so it catches the DialogStart event.
        AccessibilityRecorder recorder;
        QWidget* window = &f().window();
        AccountCard* card = nullptr;
        if (dialog == "sign-in")
            card = LoginPage::show(window, {});
        else if (dialog == "registration")
            card = RegisterDesktop::show(window);
        else if (dialog == "sign-out")
            card = LogoutConfirmDialog::show(window);
        else if (dialog == "deletion code")
            card = DeleteConfirm::show(window);
        QVERIFY(card);
        // qtTrId takes a const char*, so the key column is turned into UTF-8 bytes first.
        const QString title = qtTrId(titleKey.toUtf8().constData());
        const auto opened = recorder.ofType(QAccessible::DialogStart);
        // Exactly one DialogStart, carrying the Dialog role and the translated title as its name.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().role, QAccessible::Dialog);
        QCOMPARE(opened.first().name, title);
        // Where the focus is, the enclosing dialog is the same one.
        QAccessibleInterface* around = enclosingDialog(QApplication::focusWidget());
        QVERIFY(around);
        QCOMPARE(around->text(QAccessible::Name), title);
        QVERIFY(around->text(QAccessible::Name) != card->objectName());
    }

    // The account menu keeps its width; an entry too long for it ends in "…" and keeps its
    // whole text in the tooltip and the accessible name.
    void menuEntriesFitOrEndInAnEllipsis_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Uzbek Latin") << "de";
        QTest::newRow("Uzbek Cyrillic") << "uz";
        QTest::newRow("Russian") << "ru";
    }
    void menuEntriesFitOrEndInAnEllipsis() {
        QFETCH(QString, language);
        signInAs(QStringLiteral("menu@zelvo.test"));
        // The localization must be initialized before setLocale. The locale is built from the
        // language code, with its upper-case form as the country.
        testing::await(Localization::instance().ensureInitialized());
        Localization::instance().setLocale({language, language.toUpper()});
        auto* menu = AccountPopupMenuDialog::show(&f().window());
        // The card keeps the cardWidth constant whatever the language.
        QCOMPARE(menu->width(), AccountPopupMenuDialog::cardWidth);
        const QStringList keys{"profile.change_username", "profile.logout",
                               "profile.delete_account"};
        // Relies on findChildren returning the three entry buttons in the same order as the keys.
        const QList<QPushButton*> entries = menu->findChildren<QPushButton*>();
        QCOMPARE(entries.size(), keys.size());
        for (int index = 0; index < entries.size(); ++index) {
            QPushButton* entry = entries.at(index);
            const QString full = qtTrId(keys.at(index).toLatin1().constData());
            // A size hint no wider than the button means the shown text, cut or not, fits.
            QVERIFY2(entry->sizeHint().width() <= entry->width(), qPrintable(entry->text()));
            // The accessible name always holds the full translated text, even when the label is
            // cut.
            QCOMPARE(QAccessible::queryAccessibleInterface(entry)->text(QAccessible::Name), full);
            // Only a cut label has to end in U+2026 and carry the full text in its tooltip.
            if (entry->text() != full) {
                QVERIFY(entry->text().endsWith(QChar(0x2026)));
                QCOMPARE(entry->toolTip(), full);
            }
        }
        // Puts the starting language back so that later test functions see it.
        Localization::instance().setLocale(Localization::startLocale());
    }

    // A wrong password's message is announced: an alert by its text, the moment it shows.
    void snackbarsAreAnnouncedAsAlerts() {
        f().server().addUser("+998941234567", "secret-1", "Ali", "Valiyev");
        AccessibilityRecorder recorder;
        LoginPage* page = LoginPage::show(&f().window(), {});
        AccountsFixture::type(page->loginField(), "+998941234567");
        AccountsFixture::type(page->passwordField(), "wrong-1");
        // Return in the password edit submits the page, just like the sign-in button.
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        // Waits up to 10 s for the server's refusal to show as a snack bar, whose first text is
        // the message to compare.
        QTRY_VERIFY_WITH_TIMEOUT(!f().snackbarTexts().isEmpty(), 10000);
        const QString message = f().snackbarTexts().first();
        const auto alerts = recorder.ofType(QAccessible::Alert);
        // Exactly one Alert event, sent by a SnackBar, with the AlertMessage role and the snack
        // bar's own text as its name.
        QCOMPARE(alerts.size(), 1);
        QVERIFY(qobject_cast<SnackBar*>(alerts.first().object.data()));
        QCOMPARE(alerts.first().role, QAccessible::AlertMessage);
        QCOMPARE(alerts.first().name, message);
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccountKeyboard)
#include "tst_account_keyboard.moc"
