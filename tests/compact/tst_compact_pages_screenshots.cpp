/*
 * Renders the phone section, reading plan, order history and about pages in one look and language
 * per data row, saving a screenshot of each. `initTestCase` starts a local development server with
 * 40 titles and points the app at it through `ZELVO_API_HOST`. Each row then signs the demo login
 * in, stores the theme, sets the locale and seeds three stored works. It walks one
 * `NavigationStack` from page to page, returning to the root between pages and waiting for each
 * page to leave its loading state before `save` grabs the window. `tag_` must be set before the
 * first `save`, since it ends every file name.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "SectionFixture.h"
#include "TestPlatform.h"
#include "compact/AboutPage.h"
#include "compact/PaymentsItem.h"
#include "compact/PaymentsPage.h"
#include "compact/QavmirimAboutDetailPage.h"
#include "compact/QavmirimAboutPage.h"
#include "compact/QavmirimPage.h"
#include "compact/ReadingSystemPage.h"
#include "compact/SectionStrip.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/ReadingPlanListItem.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;

// The phone section, order history and about pages in a 360 x 640 window, in both looks and
// the three languages. With ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG.
class TestCompactPagesScreenshots : public QObject {
    Q_OBJECT

    QTemporaryDir serverData_;
    // Created once in `initTestCase` and kept for every data row, so all rows talk to the same
    // server and data folder.
    std::unique_ptr<devserver::DevServer> server_;
    // Holds the current data tag, so a shot is named like "compact-section-dark-de_DE.png".
    QString tag_;

    // The grab is checked even when no folder is set, so each run still verifies that every page
    // renders; only the writing of the file depends on the variable.
    void save(QWidget& window, const QString& name) {
        const QImage shot = testing::grabWhenSettled(&window);
        QVERIFY2(!shot.isNull(), qPrintable(name));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // Creates any missing parent folders; if this fails, the `save` check below fails instead.
        QDir().mkpath(folder);
        QVERIFY(
            shot.save(QDir(folder).filePath(QStringLiteral("compact-%1-%2.png").arg(name, tag_))));
    }

private Q_SLOTS:
    void initTestCase() {
        devserver::ServerConfig config;
        config.titleCount = 40;
        config.dataFolder = serverData_.path();
        server_ = std::make_unique<devserver::DevServer>(config);
        // A listening port of zero fails the whole case before any row runs.
        QVERIFY(server_->listen() != 0);
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
    }

    // Four rows: only German is also shot in the dark look, and every locale has the form
    // "language_COUNTRY".
    void everyPage_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        QTest::newRow("light-de_DE") << false << QStringLiteral("de_DE");
        QTest::newRow("dark-de_DE") << true << QStringLiteral("de_DE");
        QTest::newRow("light-uz_UZ") << false << QStringLiteral("uz_UZ");
        QTest::newRow("light-ru_RU") << false << QStringLiteral("ru_RU");
    }
    void everyPage() {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        // The tag is read before any `save` so that all shots of this row carry the same suffix.
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        testing::TestPlatform platform;
        testing::await(Preferences::instance().init());
        testing::await(
            Preferences::instance().setToken(server_->tokenFor(server_->config().demoLogin)));
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        testing::await(store->setAndWait(QStringLiteral("theme"), dark));
        testing::await(AppSettingsNotifier::instance().loadFromPrefs());
        // "uz_UZ" gives "uz" and "UZ"; a locale without an underscore would make `parts.at(1)` go
        // out of range.
        const QStringList parts = locale.split(QLatin1Char('_'));
        Localization::instance().setLocale({parts.at(0), parts.at(1)});
        testing::storeWorks({
            {213, QStringLiteral("Иймон калимаси")},
            {9, QStringLiteral("Саодат йўли. 1-жилд")},
            {501, QStringLiteral("Суҳбатлар"), QStringLiteral("audiobook")},
        });
        {
            // The window lives in an inner block so it and every page are destroyed before
            // `drainLibrary` runs.
            QWidget window;
            window.resize(360, 640);
            auto* stack = new NavigationStack(&window);
            // A fixed background colour per look, since the bare window otherwise takes the
            // platform palette.
            QPalette colours = window.palette();
            colours.setColor(QPalette::Window,
                             dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF4, 0xF4, 0xF4));
            window.setPalette(colours);
            window.setAutoFillBackground(true);
            auto* section = QavmirimPage::page(stack);
            stack->setRoot(section);
            // The window has no layout, so the stack is sized to the window by hand.
            stack->resize(window.size());
            window.show();
            QTRY_VERIFY(section->books()->shows() != SectionStrip::Shows::loading);
            save(window, QStringLiteral("section"));
            section->openAbout();
            // `openAbout` is expected to push the about page, which is then read back from the top
            // of the stack.
            auto* about = qobject_cast<QavmirimAboutPage*>(stack->top());
            QTRY_VERIFY(about->shows() != QavmirimAboutPage::Shows::loading);
            save(window, QStringLiteral("section-texts"));
            // The detail shot is taken straight after the click, with no wait for a loading state.
            qobject_cast<QPushButton*>(about->cards().first())->click();
            save(window, QStringLiteral("section-text"));
            stack->popToRoot();
            // Each page is pushed onto the root after `popToRoot`, so only one page sits over the
            // section at a time.
            stack->push(new ReadingSystemPage(*stack, stack));
            auto* plan = qobject_cast<ReadingSystemPage*>(stack->top());
            // The look-up may answer before a spy could listen: its outcome is what counts.
            QTRY_VERIFY_WITH_TIMEOUT(plan->bookRows().first()->record().has_value(), 10000);
            save(window, QStringLiteral("plan"));
            stack->popToRoot();
            auto* payments = new PaymentsPage(stack);
            stack->push(payments);
            QTRY_VERIFY(payments->shows() != PaymentsPage::Shows::loading);
            save(window, QStringLiteral("payments"));
            // The order dialog is shot only when the account has orders; afterwards its dialogs
            // are dismissed so that they do not cover the about page.
            if (payments->orderCount() > 0) {
                qobject_cast<PaymentsItem*>(payments->orderRow(0))->openOrder();
                save(window, QStringLiteral("payments-order"));
                for (OverlayDialog* dialog : OverlayDialog::openOver(&window))
                    dialog->dismiss();
            }
            stack->popToRoot();
            auto* aboutApp = new AboutPage(stack);
            stack->push(aboutApp);
            QTRY_VERIFY(aboutApp->showsText());
            save(window, QStringLiteral("about"));
        }
        // Runs after the window block closes and while `platform` is still alive.
        testing::drainLibrary();
    }
};

QTEST_MAIN(TestCompactPagesScreenshots)
#include "tst_compact_pages_screenshots.moc"
