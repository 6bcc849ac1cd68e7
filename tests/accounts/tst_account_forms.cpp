/*
 * Unit tests for the account validators and login helpers, the five-cell code field, and
 * OverlayDialog's handling of the keyboard focus. The validator test is table driven. Each row
 * names a validator, the text to check, and the message key expected for sign-in and for
 * registration. The test adds the login. or reg. prefix before comparing. The code field is tested
 * first through its model, then as a widget receiving real keys and a paste.
 */
#include "accounts/CodeFieldModel.h"
#include "accounts/Validators.h"
#include "kit/CodeField.h"
#include "kit/OverlayDialog.h"
#include "text/IsEmail.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zelvo;

// The account form rules, the code field and the focus rule of dialogs, without a server.
class TestAccountForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validators_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signInKey"); // empty: valid
        QTest::addColumn<QString>("registrationKey");
        const QString login = QStringLiteral("login");
        // Keys are given without their prefix; validators() adds login. or reg. for each variant.
        const QString badLogin = QStringLiteral("enter_email_phone");
        QTest::newRow("e-mail") << login << "reader@zelvo.test"
                                << ""
                                << "";
        QTest::newRow("phone with spaces") << login << "998 940 000000"
                                           << ""
                                           << "";
        QTest::newRow("phone with plus") << login << "+998940000000"
                                         << ""
                                         << "";
        // Short digit groups are refused, while the spaced form two rows up passes.
        QTest::newRow("phone in small groups")
            << login << "998 94 000 00 00" << badLogin << badLogin;
        QTest::newRow("empty login") << login << "" << badLogin << badLogin;
        QTest::newRow("no domain") << login << "reader@zelvo" << badLogin << badLogin;
        // A leading space makes the login invalid; it is not trimmed away.
        QTest::newRow("space before e-mail")
            << login << " reader@zelvo.test" << badLogin << badLogin;
        // A trailing line break is not trimmed either.
        QTest::newRow("trailing line break") << login << "+998940000000\n" << badLogin << badLogin;
        const QString password = QStringLiteral("password");
        const QString shortPassword = QStringLiteral("enter_password");
        // Five characters fall below the minimum and six pass. Spaces count as characters.
        QTest::newRow("5 characters") << password << "12345" << shortPassword << shortPassword;
        QTest::newRow("6 characters") << password << "123456"
                                      << ""
                                      << "";
        QTest::newRow("spaces count") << password << "      "
                                      << ""
                                      << "";
        QTest::newRow("empty password") << password << "" << shortPassword << shortPassword;
    }
    void validators() {
        QFETCH(QString, validator);
        QFETCH(QString, text);
        QFETCH(QString, signInKey);
        QFETCH(QString, registrationKey);
        // Runs the chosen validator for one form variant. A valid text gives no message.
        const auto check = [&](FormVariant variant) {
            return validator == QLatin1String("login") ? loginValidator(text, variant)
                                                       : passwordValidator(text, variant);
        };
        // value_or turns "no message" into an empty string, which matches an empty expected key.
        QCOMPARE(check(FormVariant::signIn).value_or(QString()),
                 signInKey.isEmpty() ? QString() : "login." + signInKey);
        QCOMPARE(check(FormVariant::registration).value_or(QString()),
                 registrationKey.isEmpty() ? QString() : "reg." + registrationKey);
    }

    void namesAndRepeatedPassword() {
        // First names need three characters ("Al" fails, "Ali" passes). lastNameValidator accepts
        // three spaces but not two, so spaces count toward the length.
        QCOMPARE(firstNameValidator("Al").value_or(""), QString("reg.enter_first"));
        QVERIFY(!firstNameValidator("Ali"));
        QCOMPARE(lastNameValidator("  ").value_or(""), QString("reg.enter_last"));
        QVERIFY(!lastNameValidator("   "));
        QVERIFY(!confirmPasswordValidator("secret1", "secret1"));
        QCOMPARE(confirmPasswordValidator("secret2", "secret1").value_or(""),
                 QString("reg.invalid_pass"));
    }

    void loginHelpers() {
        QCOMPARE(usernameType("reader@zelvo.test"), QString("email"));
        QCOMPARE(usernameType("998940000000"), QString("phone"));
        QCOMPARE(withoutSpaces(" 998 940 000000 "), QString("998940000000"));
        QCOMPARE(fiveDigitCode("01234"), std::optional<qint64>(1234)); // leading zero dropped
        // Exactly five digits are required. Four, six, or a letter among them give no code.
        QCOMPARE(fiveDigitCode("1234"), std::nullopt);
        QCOMPARE(fiveDigitCode("12a45"), std::nullopt);
        QCOMPARE(fiveDigitCode("123456"), std::nullopt);
        // Non-Latin local parts and domains are accepted. A doubled dot and a domain starting with
        // a hyphen are refused.
        QVERIFY(isEmail(QStringLiteral("читатель@зелво.уз")));
        QVERIFY(!isEmail(QStringLiteral("a..b@zelvo.test")));
        QVERIFY(!isEmail(QStringLiteral("a@-zelvo.test")));
    }

    void codeFieldKeepsFiveDigits() {
        CodeFieldModel model;
        QSignalSpy changes(&model, &CodeFieldModel::textChanged);
        // insert keeps only digits and returns whether the text changed.
        QVERIFY(model.insert("1a2"));
        QCOMPARE(model.text(), QString("12"));
        QVERIFY(!model.insert("x "));
        // Only the three free cells are filled, so 6 and 7 are dropped.
        QVERIFY(model.insert("3 4 5 6 7")); // a pasted code fills the free cells only
        QCOMPARE(model.text(), QString("12345"));
        QVERIFY(!model.insert("9"));
        QVERIFY(model.backspace());
        QCOMPARE(model.text(), QString("1234"));
        model.clear();
        QVERIFY(!model.backspace());
        // Four changes: the two successful inserts, the backspace and the clear. Failed calls emit
        // nothing, and the clear's empty text comes last.
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes.last().first().toString(), QString());
    }

    void codeFieldTakesKeysAndPaste() {
        CodeField field(QStringLiteral("code"), Qt::black);
        field.show();
        QSignalSpy changes(&field, &CodeField::textChanged);
        QSignalSpy submitted(&field, &CodeField::submitted);
        // Typed keys pass the same filter, so x is dropped and 09 remains.
        QTest::keyClicks(&field, "0x9");
        QCOMPARE(field.text(), QString("09"));
        // The paste keeps only digits and fills the three free cells: 09 plus 123 gives 09123, and
        // 456 is dropped.
        QApplication::clipboard()->setText(QStringLiteral(" 123-456 "));
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.text(), QString("09123"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString("0912"));
        // The accessible description follows the digits.
        QCOMPARE(field.accessibleDescription(), QString("0912"));
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(submitted.size(), 1);
        // Four changes: two typed digits, the paste and the backspace. Return submits without
        // changing the text.
        QCOMPARE(changes.size(), 4);
    }

    // The second Tab used to reach the button under the barrier, and Space pressed it.
    void dialogsKeepTheFocusInside() {
        // A real exposed window with one button under the dialog. The button holds the focus first
        // and is spied on, so any press of it would show.
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* under = new QPushButton(QStringLiteral("under"), &window);
        column->addWidget(under);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        under->setFocus();
        QSignalSpy underPressed(under, &QPushButton::clicked);

        auto* content = new QWidget;
        auto* fields = new QVBoxLayout(content);
        auto* edit = new QLineEdit(content);
        auto* button = new QPushButton(QStringLiteral("inside"), content);
        fields->addWidget(edit);
        fields->addWidget(button);
        OverlayDialog* dialog = OverlayDialog::open(&window, content, &OverlayDialog::centred);
        // Opening the dialog moves the focus to its first field.
        QCOMPARE(QApplication::focusWidget(), edit);
        // Five rounds of Tab and Space. The focus must stay inside the content each time, so Space
        // presses only the dialog's own button.
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(content->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        QCOMPARE(underPressed.size(), 0);
        // Backtab is kept inside as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(content->isAncestorOf(QApplication::focusWidget()));
        // Escape closes it, and the focus returns to where it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // No dialog remains over the window after Escape.
        QVERIFY(OverlayDialog::openOver(&window).isEmpty());
        Q_UNUSED(dialog);
        QCOMPARE(QApplication::focusWidget(), under);
    }
};

QTEST_MAIN(TestAccountForms)
#include "tst_account_forms.moc"
