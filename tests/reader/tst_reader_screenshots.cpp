/*
 * Runs the whole application in an EngineView to open a reader on a twenty-page book and check how
 * it looks. Each data row of readerLooks stores the locale, the dark flag and a page colour index
 * before the window starts, then opens the reader at page 4. It checks the first visible page and
 * one pixel of the page box, may open the bookmarks panel or the settings, and passes the grab to
 * save. engine_ lives across save and is reset, with the library drained, before the row ends.
 * fontsResolveToInstalledFamilies checks, once a reader page exists, which installed families the
 * names Quran and Serif resolve to.
 */
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "ReaderFixture.h"
#include "desktop/DesktopFeatureScreens.h"
#include "desktop/MainPageMacos.h"
#include "kit/NavigationStack.h"
#include "reader/ColorExtensions.h"
#include "reader/DatabaseHelper.h"
#include "reader/LeftPageReader.h"
#include "reader/PageControlBloc.h"
#include "reader/PageListView.h"
#include "reader/ReaderPageDesktop.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QDir>
#include <QFontInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using namespace zelvo::testing;

// The reader inside the real main window, in the three page colours, both looks and both
// scripts of Uzbek, over a page with an Arabic passage. Each screen's page box is checked for
// its colour; with ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG to be looked at.
class TestReaderScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineView> engine_;

    // A failing QVERIFY here returns only from save, but the failure is still recorded against the
    // current row. With the variable unset or empty, save only checks that the grab is not null.
    void save(const QString& name) {
        const QImage window = grabWhenSettled(engine_.get());
        QVERIFY2(!window.isNull(), qPrintable(name));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // The result of mkpath is not checked; if the folder cannot be made, the save check below
        // fails instead.
        QDir().mkpath(folder);
        QVERIFY(window.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void fontsResolveToInstalledFamilies() {
        ReaderFixture fixture;
        // The page is built only so the font checks run after a reader page exists. deleteLater
        // destroys it once control returns to an event loop.
        ReaderPageDesktop::page(fixture.installBook(), fixture.host.get())->deleteLater();
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Quran"))).family(), QStringLiteral("Amiri Quran"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Serif"))).family(), QStringLiteral("PT Serif"));
    }

    void readerLooks_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("extra");
        QTest::newRow("latin-light-white-settings") << "de_DE" << false << 0 << "settings";
        QTest::newRow("latin-light-sepia") << "de_DE" << false << 1 << "";
        QTest::newRow("latin-light-darkpage") << "de_DE" << false << 2 << "";
        QTest::newRow("latin-dark-white") << "de_DE" << true << 0 << "";
        QTest::newRow("cyrillic-light-white-bookmarks") << "uz_UZ" << false << 0 << "bookmarks";
        QTest::newRow("cyrillic-dark-sepia-bookmarks") << "uz_UZ" << true << 1 << "bookmarks";
        QTest::newRow("cyrillic-dark-darkpage-settings") << "uz_UZ" << true << 2 << "settings";
    }

    void readerLooks() {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        QFETCH(int, colour);
        QFETCH(QString, extra);
        ReaderFixture fixture;
        // Only the EngineView made below is grabbed, so the fixture's own host window stays
        // hidden.
        fixture.host->hide();
        const Items book = fixture.installBook(20);
        // Bookmarks on pages 0, 3 and 7 are titled "Xatchop 1", "Xatchop 4" and "Xatchop 8", with
        // the page number stored as text in the last field.
        for (int page : {0, 3, 7})
            await(DatabaseHelper::instance(book).insertBookmark(
                Bookmark{QStringLiteral("Xatchop %1").arg(page + 1), QStringLiteral("0"),
                         QString::number(page)}));
        PreferencesStore* store = await(PreferencesStore::obtain());
        // Both preferences are awaited to completion before zelvo::main runs, so the started
        // application reads them.
        QVERIFY(await(store->setAndWait(QStringLiteral("locale"), locale)));
        QVERIFY(await(store->setAndWait(QStringLiteral("theme"), dark)));
        // The application object's appearance state read the flag when the fixture was made.
        await(AppSettingsNotifier::instance().loadFromPrefs());
        Preferences::instance().setColorIndex(colour);
        Preferences::instance().setLastPage(book.friendlyUrl.value_or(QString()), 4);

        // Start::Manually keeps the engine from starting on construction; it is sized and shown
        // first, and then zelvo::main is awaited on it.
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1400, 900);
        engine_->show();
        await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        QVERIFY(app);
        // QTRY_COMPARE retries until the theme flag matches, since it may change only after
        // further events.
        QTRY_COMPARE(app->showsDarkTheme(), dark);
        DesktopFeatureScreens().openReader(*app->navigationStack(), book);
        auto* reader = qobject_cast<ReaderPageDesktop*>(app->navigationStack()->top());
        QVERIFY(reader);
        // The spy counts only signals emitted after it exists. wait gives up after 20 seconds.
        QSignalSpy loaded(reader, &ReaderPageDesktop::loaded);
        QVERIFY(loaded.wait(20000));
        QTRY_VERIFY(reader->bloc()->bookmarks().has_value());
        // The end of page 4, with its Arabic passage, at the top of the list.
        QCOMPARE(reader->pageList()->firstVisible(), 4);
        // Scrolling up 280 pixels brings the previous page to the top of the list, so firstVisible
        // drops from 4 to 3.
        reader->pageList()->scrollByPixels(-280);
        QCOMPARE(reader->pageList()->firstVisible(), 3);

        // The page box: #2D3130 in the reader's dark mode, the page colour otherwise.
        const bool darkMode = dark || colour == 2;
        const QColor box = darkMode ? QColor(0x2D, 0x31, 0x30) : cardColors[size_t(colour)];
        PageListView* list = reader->pageList();
        // The point is 20 pixels in from the viewport's right edge and 30 down, mapped into the
        // engine's logical coordinates.
        const QPoint inside =
            list->viewport()->mapTo(engine_.get(), QPoint(list->viewport()->width() - 20, 30));
        const QImage shown = grabWhenSettled(engine_.get());
        QVERIFY(!shown.isNull());
        // The grab is in device pixels, so the logical point is scaled; at a ratio of 2, (x, y)
        // becomes (2x, 2y).
        QCOMPARE(QColor(shown.pixel(inside * engine_->devicePixelRatio())), box);

        // The extra panels open only after the pixel check, so that check always sees the bare
        // reader.
        if (extra == QLatin1String("bookmarks")) {
            reader->sidePanel()->bookmarksEntry()->click();
            QTRY_COMPARE(reader->sidePanel()->rows().size(), 4);
        } else if (extra == QLatin1String("settings")) {
            reader->settingsButton()->click();
        }
        // Example file name: "reader-latin-light-sepia.png".
        save(QStringLiteral("reader-") + QString::fromLatin1(QTest::currentDataTag()));
        // The window goes before drainLibrary, and the fixture is destroyed after both, at the end
        // of the scope.
        engine_.reset();
        drainLibrary();
    }
};

QTEST_MAIN(TestReaderScreenshots)
#include "tst_reader_screenshots.moc"
