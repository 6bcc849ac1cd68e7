/*
 * Shows every account dialog over a fully started app, in each locale and in the light and dark
 * themes, with an error provoked in each, and checks the rendered result. show writes the locale
 * and theme into the preferences store, then starts the engine view in a 1200×800 window and waits
 * until the palette matches the chosen theme. save grabs the settled window, checks the card's
 * layout and background lightness, optionally writes a PNG, and dismisses every overlay before the
 * next dialog opens. cleanup tears down the engine before draining the library and dropping the
 * platform.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "TestPlatform.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/ChangeLoginConfirmCodeDesktop.h"
#include "accounts/ChangeLoginDesktop.h"
#include "accounts/ChangingPasswordPage.h"
#include "accounts/ConfirmPasswordPage.h"
#include "accounts/DeleteAlertDialog.h"
#include "accounts/DeleteConfirm.h"
#include "accounts/ForgetPasswordDesktop.h"
#include "accounts/FormField.h"
#include "accounts/LoginPage.h"
#include "accounts/LogoutConfirmDialog.h"
#include "accounts/RegisterConfirm.h"
#include "accounts/RegisterDesktop.h"
#include "accounts/RegisterSecond.h"
#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"
#include "kit/OverlayDialog.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/Theme.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zelvo;

// Every account dialog over the main window, each with an error shown, in the three languages,
// light and dark. With ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG to be looked at.
class TestAccountScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    // Made again for every data row in show, so each locale and theme starts a new app.
    std::unique_ptr<EngineView> engine_;
    // The current data tag, such as "ru_RU-dark". save uses it in the file name and to choose the
    // expected card lightness, so it must be set before the first save.
    QString tag_;

    void show(const QString& locale, bool dark) {
        // The settings are written and awaited before the engine starts, so main reads them at
        // launch.
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("locale"), locale)));
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
        // Started by hand so the window can be sized and shown before the awaited main call below
        // runs.
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        QTRY_VERIFY(Preferences::instance().isLoaded());
        const QColor background = (dark ? Theme::darkTheme() : Theme::light()).pageBackground;
        // The window colour reaching the theme's page background proves the chosen theme has been
        // applied.
        QTRY_COMPARE(app->palette().color(QPalette::Window), background);
        // Gives the menu and the account dialogs an account name to show.
        Preferences::instance().setUsername(QStringLiteral("reader@zelvo.test"));
        Preferences::instance().setFirstName(QStringLiteral("Ali"));
        Preferences::instance().setLastName(QStringLiteral("Valiyev"));
    }

    QWidget* context() const { return engine_->root(); }

    // The card has the height its wrapped texts need at its width, and no control of it is
    // pressed below the least height it shows its content in.
    static void verifyNothingSquashed(const QString& name, QWidget* card) {
        // A height at least heightForWidth at the card's own width means no wrapped text is cut
        // off at the bottom.
        QVERIFY2(card->height() >= card->heightForWidth(card->width()), qPrintable(name));
        for (QWidget* child : card->findChildren<QWidget*>()) {
            // Hidden children, and children with no positive minimum height hint, have nothing to
            // squash.
            if (!child->isVisibleTo(card) || child->minimumSizeHint().height() <= 0)
                continue;
            // A failure names the card, the class, the object name and both heights, for example a
            // label that is 12 high against a hint of 18.
            QVERIFY2(
                child->height() >= child->minimumSizeHint().height(),
                qPrintable(QStringLiteral("%1: %2 \"%3\" is %4 high of %5")
                               .arg(name, child->metaObject()->className(), child->objectName())
                               .arg(child->height())
                               .arg(child->minimumSizeHint().height())));
        }
    }

    // Saves the window with the dialog on top, then closes every dialog.
    void save(const QString& name, QWidget* card) {
        // Waits for the window to settle before grabbing it; a null image fails the row.
        const QImage window = testing::grabWhenSettled(engine_.get());
        QVERIFY2(!window.isNull(), qPrintable(name));
        verifyNothingSquashed(name, card);
        // The card is drawn in the look's form colour: dark in the dark look.
        const QPoint inside =
            card->mapTo(engine_.get(), QPoint(card->width() - 24, card->height() - 24));
        const int lightness = QColor(window.pixel(inside)).lightness();
        const bool dark = tag_.endsWith(QLatin1String("dark"));
        // Dark rows need a lightness below 100 and light rows one above 200. A sample of 150 fails
        // both.
        QVERIFY2(dark ? lightness < 100 : lightness > 200,
                 qPrintable(QStringLiteral("%1 has lightness %2").arg(name).arg(lightness)));
        // Without the variable, nothing is written. mkpath creates any missing parent folders, and
        // the file is named like account-sign-in-de_DE-light.png.
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(window.save(
                QDir(folder).filePath(QStringLiteral("account-%1-%2.png").arg(name, tag_))));
        }
        // Every overlay over the root is dismissed, and the posted events are processed, so the
        // next dialog opens alone.
        for (OverlayDialog* dialog : OverlayDialog::openOver(context()))
            dialog->dismiss();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    // The engine goes first, then the library is drained, and the platform is dropped last.
    void cleanup() {
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    void everyDialogWithAnError_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dark");
        // Six rows: three locales times light and dark, tagged like "uz_UZ-dark".
        for (const char* locale : {"de_DE", "uz_UZ", "ru_RU"}) {
            for (const bool dark : {false, true})
                QTest::addRow("%s-%s", locale, dark ? "dark" : "light")
                    << QString::fromLatin1(locale) << dark;
        }
    }
    void everyDialogWithAnError() {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        // Must be set before show and save, which both depend on the current row.
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        show(locale, dark);

        auto* login = LoginPage::show(context());
        // A partial phone number and a press provoke the field error. The device-limit notice is
        // then shown directly, so it appears in the same picture.
        QTest::keyClicks(login->loginField()->edit(), "998 94");
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        login->deviceLimitNotice()->show();
        save("sign-in", login);

        auto* first = RegisterDesktop::show(context());
        QTest::keyClicks(first->passwordField()->edit(), "secret-1");
        // Passwords that differ give step 1 its error on the press.
        QTest::keyClicks(first->confirmField()->edit(), "secret-2");
        QTest::mouseClick(first->nextButton(), Qt::LeftButton);
        save("register-1", first);

        // Step 2 is opened over a first step, with only a short first name typed before the press.
        auto* under = RegisterDesktop::show(context());
        auto* second = RegisterSecond::show(under, "secret-1", "reader@zelvo.test");
        QTest::keyClicks(second->firstNameField()->edit(), "Al");
        QTest::mouseClick(second->registerButton(), Qt::LeftButton);
        save("register-2", second);

        auto* confirm = RegisterConfirm::show(context(), "secret-1", "reader@zelvo.test");
        QTest::keyClicks(confirm->codeField(), "123");
        // Errors that would need a server answer are shown by calling showSnackbar directly.
        confirm->showSnackbar(qtTrId("toast.wrong_confirmation_code"));
        save("register-3", confirm);

        auto* forget = ForgetPasswordDesktop::show(context());
        QTest::mouseClick(forget->nextButton(), Qt::LeftButton);
        save("reset-1", forget);

        auto* code = ConfirmPasswordPage::show(context(), "reader@zelvo.test");
        code->showSnackbar(qtTrId("toast.tooManyRequest"));
        save("reset-2", code);

        auto* change = ChangingPasswordPage::show(context(), "reader@zelvo.test");
        // A short password and a press give the new-password page its field error.
        QTest::keyClicks(change->passwordField()->edit(), "12345");
        QTest::mouseClick(change->saveButton(), Qt::LeftButton);
        save("reset-3", change);

        auto* newLogin = ChangeLoginDesktop::show(context());
        QTest::keyClicks(newLogin->newLoginField()->edit(), "reader@");
        QTest::mouseClick(newLogin->changeButton(), Qt::LeftButton);
        save("change-login-1", newLogin);

        auto* loginCode = ChangeLoginConfirmCodeDesktop::show(context(), "+998901234567");
        loginCode->showSnackbar(qtTrId("toast.wrong_confirmation_code"));
        save("change-login-2", loginCode);

        // The account menu has no error state; it is saved as it opens.
        save("account-menu", AccountPopupMenuDialog::show(context()));

        auto* logout = LogoutConfirmDialog::show(context());
        logout->showSnackbar(qtTrId("toast.no_internet"));
        save("sign-out", logout);

        auto* remove = DeleteAlertDialog::show(context());
        // An untranslated message, shown as it stands in every locale.
        remove->showSnackbar(QStringLiteral("Internal server error"));
        save("delete-1", remove);

        auto* removeCode = DeleteConfirm::show(context());
        QTest::keyClicks(removeCode->codeField(), "12345");
        removeCode->showSnackbar(qtTrId("toast.wrong_confirmation_code"));
        save("delete-2", removeCode);
    }
};

QTEST_MAIN(TestAccountScreenshots)
#include "tst_account_screenshots.moc"
