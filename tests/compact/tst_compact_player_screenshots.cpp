/*
 * Renders the phone player's views under each look and locale and checks that every grab is a
 * non-null image. Each test builds the window first, then sets the look and language through
 * useLookAndLanguage, and only after that plays audio or opens the views it grabs. save names each
 * file from the view and from the current data tag held in tag_, so tag_ must be set at the start
 * of every test.
 */
#include "CompactPlayerWindow.h"
#include "GrabWhenSettled.h"
#include "compact/AudioPlayerPage.h"
#include "compact/BottomAudioWidget.h"
#include "compact/CarPlayerPage.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/PreferencesStore.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using namespace zelvo::testing;

// The phone player's page, sheets, car page (upright and on its side) and mini player in a
// 360 x 640 window, in both looks and the three languages. With ZELVO_SCREENSHOT_DIR set, each
// is saved there as a PNG.
class TestCompactPlayerScreenshots : public QObject {
    Q_OBJECT

    QString tag_;

    // Waits for the window to settle before grabbing it, and a null image fails the test under the
    // view's name. Files are written only when the variable is set, as
    // compact-player-<view>-<tag>.png, and mkpath creates the folder if it does not exist.
    void save(QWidget& window, const QString& name) {
        const QImage shot = grabWhenSettled(&window);
        QVERIFY2(!shot.isNull(), qPrintable(name));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(shot.save(
            QDir(folder).filePath(QStringLiteral("compact-player-%1-%2.png").arg(name, tag_))));
    }

    // Stores the theme flag and waits, then reloads the settings notifier from the stored
    // preferences so the widgets see the new look. The locale is split at its underscore into
    // language and country, so it must contain one.
    static void useLookAndLanguage(bool dark, const QString& locale) {
        PreferencesStore* store = await(PreferencesStore::obtain());
        await(store->setAndWait(QStringLiteral("theme"), dark));
        await(AppSettingsNotifier::instance().loadFromPrefs());
        const QStringList parts = locale.split(QLatin1Char('_'));
        Localization::instance().setLocale({parts.at(0), parts.at(1)});
    }

private Q_SLOTS:
    void everyPlayerView_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        QTest::newRow("light-de_DE") << false << QStringLiteral("de_DE");
        QTest::newRow("dark-de_DE") << true << QStringLiteral("de_DE");
        QTest::newRow("light-uz_UZ") << false << QStringLiteral("uz_UZ");
        QTest::newRow("light-ru_RU") << false << QStringLiteral("ru_RU");
    }
    void everyPlayerView() {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        CompactPlayerWindow window(4);
        useLookAndLanguage(dark, locale);
        window.putOnDisk(0);
        window.putOnDisk(1);
        window.playAndWait(1);
        save(window.window(), QStringLiteral("mini"));

        AudioPlayerPage* page = window.openPage();
        QVERIFY(page);
        save(window.window(), QStringLiteral("page"));
        page->speedButton()->click();
        save(window.window(), QStringLiteral("speed-sheet"));
        // Dismisses the speed sheet before the timer sheet opens, so each grab shows a single
        // sheet.
        OverlayDialog::openOver(page).first()->dismiss();
        page->timerButton()->click();
        save(window.window(), QStringLiteral("timer-sheet"));
        OverlayDialog::openOver(page).first()->dismiss();

        page->openCarPage();
        auto* car = qobject_cast<CarPlayerPage*>(window.stack().top());
        QVERIFY(car);
        save(window.window(), QStringLiteral("car"));
        // Turning the window on its side must put the car page in landscape before the second car
        // grab.
        window.window().resize(640, 360);
        QTRY_VERIFY(car->isLandscape());
        save(window.window(), QStringLiteral("car-landscape"));
    }

    // A long chapter list (its scroll bar shown) with the car button under the pointer.
    void hoveredButtonOverLongList_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void hoveredButtonOverLongList() {
        QFETCH(bool, dark);
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        // Eight chapters in a 360 x 520 window make the list overflow, so its scroll bar shows.
        CompactPlayerWindow window(8, QSize(360, 520));
        useLookAndLanguage(dark, QStringLiteral("uz_UZ"));
        AudioPlayerPage* page = window.openPage();
        QVERIFY(page);
        // Marks the car button as under the mouse and sends it an Enter event, giving the hover
        // look without moving a real pointer.
        page->carButton()->setAttribute(Qt::WA_UnderMouse);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(page->carButton(), &enter);
        save(window.window(), QStringLiteral("page-hover"));
    }
};

QTEST_MAIN(TestCompactPlayerScreenshots)
#include "tst_compact_player_screenshots.moc"
