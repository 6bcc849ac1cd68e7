/*
 * Runs the section's screens over a library filled from a local DevServer with 400 titles. The
 * server starts once per class, and the API and site host variables are pointed at it before any
 * app starts. Each data row fills the library through ApiService first, then starts the app in its
 * look and locale. It walks the page, its scrolled strips, search, reading plan, texts page and
 * switch dialog, checking them and saving a grab at each step.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "TestPlatform.h"
#include "catalogue/BookListModel.h"
#include "desktop/LeftPageMain.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/ReadingPlanListItem.h"
#include "kit/Toolbar.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/ApiService.h"
#include "section/BookStrip.h"
#include "section/QavmirimBannerDesktop.h"
#include "section/QavmirimFull.h"
#include "section/QavmirimPageMacos.h"
#include "section/ReadingSystemBannerDesktop.h"
#include "section/ReadingSystemPageDesktop.h"
#include "section/SearchPageQavmirimDesktop.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/Theme.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using devserver::DevServer;

// The section's screens over a library synchronised from the local publisher server, in the
// light and the dark look: the plan's books are found in the catalogue and the strips fill.
// With ZELVO_SCREENSHOT_DIR set, each screen is saved there as a PNG to be looked at.
class TestSectionScreenshots : public QObject {
    Q_OBJECT

    QTemporaryDir serverData_;
    // Declared after serverData_, so the server is destroyed before its data folder is removed.
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<EngineView> engine_;
    // Set by show(); the app owns the page.
    MainPageMacos* main_ = nullptr;
    // The current data tag, appended to each saved file name.
    QString tag_;

    // Preferences are initialised first. Then the whole catalogue and its contents are fetched
    // from the server and inserted, before the app starts, and both lists must be present.
    void fillLibrary() {
        testing::await(Preferences::instance().init());
        ApiService api;
        const BaseModel catalogue = testing::await(api.getAll());
        const BaseModelContents contents = testing::await(api.getAllContent());
        BooksDao* books = testing::await(DbSingleton::instance().getDb());
        QVERIFY(books && catalogue.items && contents.items);
        testing::await(books->insertList(*catalogue.items));
        testing::await(books->insertListContents(*contents.items));
    }

    // Locale and theme are stored before the view starts, so the app opens in them. It then waits
    // until the look's window colour is applied.
    void show(bool dark, const QString& locale) {
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("locale"), locale)));
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        QTRY_VERIFY(Preferences::instance().isLoaded());
        const QColor background = (dark ? Theme::darkTheme() : Theme::light()).pageBackground;
        QTRY_COMPARE(app->palette().color(QPalette::Window), background);
        main_ = qobject_cast<MainPageMacos*>(app->navigationStack()->top());
        QVERIFY(main_);
    }

    NavigationStack* windowStack() const {
        return qobject_cast<MyApp*>(engine_->root())->navigationStack();
    }

    // Lets covers arrive and the views repaint, then saves the window.
    void save(const QString& name) {
        // A null grab fails the test, even when no folder is set.
        const QImage window = testing::grabWhenSettled(engine_.get());
        QVERIFY2(!window.isNull(), qPrintable(name));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        // Without ZELVO_SCREENSHOT_DIR the checks still run but nothing is written.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // For example, "search" in the "dark-russian" row becomes section-search-dark-russian.png.
        QVERIFY(window.save(
            QDir(folder).filePath(QStringLiteral("section-%1-%2.png").arg(name, tag_))));
    }

private Q_SLOTS:
    void initTestCase() {
        devserver::ServerConfig config;
        config.titleCount = 400;
        config.dataFolder = serverData_.path();
        server_ = std::make_unique<DevServer>(config);
        // A listen() result of 0 fails the whole class.
        QVERIFY(server_->listen() != 0);
        // Both hosts are set before any test starts the app.
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
        qputenv("ZELVO_SITE_HOST", server_->baseUrl().toUtf8());
    }
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    void everySectionScreen_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        // Uzbek in both looks, plus a Latin-script interface in light and a Russian one in dark.
        QTest::newRow("light") << false << "uz_UZ";
        QTest::newRow("dark") << true << "uz_UZ";
        QTest::newRow("light-latin") << false << "de_DE";
        QTest::newRow("dark-russian") << true << "ru_RU";
    }
    void everySectionScreen() {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        fillLibrary();
        show(dark, locale);
        auto* page = qobject_cast<QavmirimPageMacos*>(main_->screens()->page());
        QVERIFY(page);
        // The first load from the server may take longer, so it is given ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!page->booksStrip()->showsProgress(), 10000);
        QTRY_VERIFY(!page->audiobooksStrip()->showsProgress());
        // Every book of the plan is in the catalogue, by the section's author.
        QVERIFY(page->booksStrip()->model()->rowCount() >= 106);
        save(QStringLiteral("page"));
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("qavmirimScroll"));
        QVERIFY(scroll);
        // A second shot with the page scrolled to the bottom, then back to the top for the next
        // steps.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        save(QStringLiteral("page-strips"));
        scroll->verticalScrollBar()->setValue(0);

        QTest::keyClicks(page->toolbar()->searchField(), QStringLiteral("hikmat"));
        QTRY_VERIFY(page->showsSearch());
        // "hikmat" must match at least 17 of the server's titles.
        QTRY_VERIFY(page->searchPage()->model()->rowCount() >= 17);
        save(QStringLiteral("search"));
        page->toolbar()->searchField()->clear();

        // Two books of the plan's first stage are marked read, as the reader does.
        BooksDao* books = testing::await(DbSingleton::instance().getDb());
        // Marks two books read: the plan's first row must then be ticked and its second not.
        for (qint64 id : {213, 185}) {
            std::optional<Items> record = testing::await(books->getBook(id));
            QVERIFY(record);
            record->read = true;
            testing::await(DbSingleton::instance().insertItem(*record));
        }
        page->readingBanner()->click();
        auto* plan = qobject_cast<ReadingSystemPageDesktop*>(main_->rightPane()->top());
        QVERIFY(plan);
        // Waits until the last row has its record before checking the boxes.
        QTRY_VERIFY(plan->bookRows().last()->record().has_value());
        QTRY_VERIFY(plan->bookRows().first()->readBox()->isChecked());
        QVERIFY(!plan->bookRows().at(1)->readBox()->isChecked());
        save(QStringLiteral("reading-plan"));
        main_->rightPane()->pop();

        // Fetched again after the pop rather than reusing the earlier pointer.
        page = qobject_cast<QavmirimPageMacos*>(main_->screens()->page());
        page->banner()->moreLink()->click();
        auto* full = qobject_cast<QavmirimFull*>(windowStack()->top());
        QVERIFY(full);
        QTRY_COMPARE(full->titles()->count(), 12);
        full->titles()->setCurrentRow(2);
        save(QStringLiteral("texts"));
        full->backButton()->click();

        // The switch opens its dialog as the one overlay over the main page.
        main_->findChild<QAbstractButton*>(QStringLiteral("onlyQavmirimSwitch"))->click();
        QCOMPARE(OverlayDialog::openOver(main_).size(), 1);
        save(QStringLiteral("switch-dialog"));
    }
};

QTEST_MAIN(TestSectionScreenshots)
#include "tst_section_screenshots.moc"
