/*
 * Runs the whole desktop application against a local DevServer and checks each catalogue list, the
 * shop's popups, author and "show all" pages, details dialogs, payments and about view in light
 * and dark looks, saving window grabs when ZELVO_SCREENSHOT_DIR is set. initTestCase starts one
 * server for the whole run and points the API and site hosts at it through environment variables,
 * while init and cleanup give each test function its own TestPlatform and tear the engine and
 * library down again. A test sets tag_, optionally fills the library with fillLibrary, builds the
 * window with show, then moves between pages by emitting NavBarCubit states and waits for each
 * page's answer before calling save. save grabs the settled window and has checkTheLook sample
 * pixels of known widgets against the look that tag_ names.
 */
#include "AwaitTask.h"
#include "DevServer.h"
#include "DrainLibrary.h"
#include "GrabWhenSettled.h"
#include "TestPlatform.h"
#include "accounts/PaymentsPageDesktop.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/AuthorsDesktopPage.h"
#include "catalogue/BookListModel.h"
#include "catalogue/BookPreview.h"
#include "catalogue/CatalogueUnreachable.h"
#include "catalogue/ListPage.h"
#include "catalogue/ListPages.h"
#include "catalogue/SortDropdownButton.h"
#include "desktop/AboutDesktop.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "kit/CardGrid.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/Toolbar.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "network/ApiService.h"
#include "network/NetworkBloc.h"
#include "records/BookConfig.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/Theme.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using devserver::DevServer;

// Every catalogue page and the order history in the main window, over a library synchronised
// from the local publisher server and signed in as its demo account: each page shows its
// answer. With ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG to be looked at.
class TestCatalogueScreenshots : public QObject {
    Q_OBJECT

    QTemporaryDir serverData_;
    // One server for every test function; tests add faults to it and clear them again, so a fault
    // left behind would reach later tests.
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<testing::TestPlatform> platform_;
    // Reset first in cleanup, so the window and its pages go before the library is drained and the
    // platform dropped.
    std::unique_ptr<EngineView> engine_;
    // Set by show and pointing into engine_'s widgets, so it is only meaningful while engine_
    // lives.
    MainPageMacos* main_ = nullptr;
    // Suffix of every saved file name; a "dark" prefix makes checkTheLook expect dark pixels, for
    // example "dark-1200x800" or "dark-turned".
    QString tag_;

    // The application window's navigation stack, which holds the main window page.
    NavigationStack& windowStack() const { return *NavigationStack::of(main_); }

    // Signs in as the server's demo account and writes purchases, contents and authors straight
    // into the local database, so the pages have rows without waiting for a synchronisation run;
    // Preferences must be initialised before the token is set.
    void fillLibrary() {
        testing::await(Preferences::instance().init());
        testing::await(
            Preferences::instance().setToken(server_->tokenFor(server_->config().demoLogin)));
        ApiService api;
        const BaseModel purchases = testing::await(api.getAll());
        const BaseModelContents contents = testing::await(api.getAllContent());
        const Authors authors = testing::await(api.getAllAuthors());
        BooksDao* books = testing::await(DbSingleton::instance().getDb());
        // The DAO and all three lists must be present; the loop below indexes purchases up to 21.
        QVERIFY(books && purchases.items && contents.items && authors.items);
        testing::await(books->insertList(*purchases.items));
        testing::await(books->insertListContents(*contents.items));
        testing::await(books->insertAuthorsList(*authors.items));
        // A few saved titles of the catalogue.
        for (int index : {3, 8, 12, 21}) {
            BookConfig config;
            // A title without an id is saved under id 0.
            config.bookId = purchases.items->at(index).id.value_or(0);
            config.saved = 1;
            config.lastReading = 0;
            // Each saved title gets a distinct time, larger for a later index: index 3 gets the
            // base plus 3, index 21 the base plus 21.
            config.time = 1700000000000 + index;
            testing::await(DbSingleton::instance().configDao()->insertConfig(config));
        }
    }

    // Locale and theme are written and awaited before the engine exists, so the application reads
    // them on its first load; the engine is started manually so its size is set before main runs.
    void show(const QSize& size, bool dark, const QString& locale = QStringLiteral("de_DE")) {
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("locale"), locale)));
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(size);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        QTRY_VERIFY(Preferences::instance().isLoaded());
        const QColor background = (dark ? Theme::darkTheme() : Theme::light()).pageBackground;
        // The window palette reaching the look's page background is the sign the theme has been
        // applied; only then is the main page looked up.
        QTRY_COMPARE(app->palette().color(QPalette::Window), background);
        main_ = qobject_cast<MainPageMacos*>(app->navigationStack()->top());
        QVERIFY(main_);
    }

    // In the dark look, the top bar, the page card, the left column, a grid's scroll bar and a
    // details dialog are dark too (in either look the window behind a dialog is dimmed).
    void checkTheLook(const QString& name, const QImage& window) {
        // The expected look comes from tag_, not from the window, so a theme that failed to apply
        // shows up as wrong lightness.
        const bool dark = tag_.startsWith(QStringLiteral("dark"));
        // The top bar and the page card near their top right corner; the left column and an
        // open details dialog at the middle of their right edge.
        const QList<QPair<const char*, bool>> parts{{"toolbar", false},
                                                    {"styledCard", false},
                                                    {"leftPageMain", true},
                                                    {"bookPreview", true}};
        // Behind an open dialog the window is dimmed: then only the dialog shows the look.
        const bool dialogOpen = !OverlayDialog::openOver(engine_.get()).isEmpty();
        // A grid's scroll bar, at the foot of its track (the handle is at the top).
        for (CardGrid* grid : engine_->findChildren<CardGrid*>()) {
            const QScrollBar* bar = grid->verticalScrollBar();
            // Scroll bars are skipped while a dialog dims the window, and so are grids whose bar
            // is hidden.
            if (dialogOpen || !bar->isVisible())
                continue;
            const QPoint track =
                bar->mapTo(engine_.get(), QPoint(bar->width() / 2, bar->height() - 4));
            const int lightness = QColor(window.pixel(track)).lightness();
            // QColor lightness runs 0 to 255: dark needs under 100, light over 200, so a middling
            // grey fails in both looks.
            QVERIFY2(dark ? lightness < 100 : lightness > 200,
                     qPrintable(QStringLiteral("%1: the grid's scroll bar has lightness %2")
                                    .arg(name)
                                    .arg(lightness)));
        }
        for (const auto& [part, middle] : parts) {
            // With a dialog open, only bookPreview is checked; everything else is behind the
            // dimming.
            if (dialogOpen && qstrcmp(part, "bookPreview") != 0)
                continue;
            for (QWidget* widget : engine_->findChildren<QWidget*>(QString::fromLatin1(part))) {
                if (!widget->isVisible())
                    continue;
                // Four pixels in from the right edge, either four pixels down or at half height: a
                // 300 by 600 leftPageMain is sampled at (296, 300).
                const QPoint spot(widget->width() - 4, middle ? widget->height() / 2 : 4);
                const QPoint inside = widget->mapTo(engine_.get(), spot);
                const int lightness = QColor(window.pixel(inside)).lightness();
                QVERIFY2(dark ? lightness < 100 : lightness > 200,
                         qPrintable(QStringLiteral("%1: %2 has lightness %3")
                                        .arg(name, QString::fromLatin1(part))
                                        .arg(lightness)));
            }
        }
    }

    // Lets covers arrive and the grid repaint, then saves the window.
    void save(const QString& name) {
        // Waits until covers have arrived and the window has repainted before grabbing.
        const QImage window = testing::grabWhenSettled(engine_.get());
        QVERIFY2(!window.isNull(), qPrintable(name));
        checkTheLook(name, window);
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        // The look is always checked; only writing the file depends on the environment variable.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // For example "shop-light-1200x800.png"; the folder is created first if missing.
        QVERIFY(window.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, tag_))));
    }

    // How many cards the grid lays out side by side, once it has painted its layout.
    static int cardsInFirstRow(ListPage* page) {
        // A failed grab gives -1, which can never equal a column count in the caller's comparison.
        if (testing::grabWhenSettled(page->grid()->viewport()).isNull())
            return -1;
        // Cards are counted from index 0 while their top equals the first card's top, so the count
        // stops at the first wrapped card or at the end of the model.
        const int firstTop = page->grid()->visualRect(page->model()->index(0, 0)).top();
        int cards = 0;
        while (cards < page->model()->rowCount() &&
               page->grid()->visualRect(page->model()->index(cards, 0)).top() == firstTop)
            ++cards;
        return cards;
    }

    static void waitForList(QWidget* page) {
        auto* list = qobject_cast<ListPage*>(page);
        QVERIFY2(list, "not a list page");
        // Waits up to ten seconds for the page to report an answer, whether rows or an error view.
        QTRY_VERIFY_WITH_TIMEOUT(list->hasAnswer(), 10000);
    }

    void navigate(const NavBarState& state) {
        // One turn of the event loop lets the screen switch happen before the caller reads
        // main_->screens()->page().
        NavBarCubit::instance().emitState(state);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() {
        devserver::ServerConfig config;
        config.titleCount = 300;
        config.dataFolder = serverData_.path();
        config.deviceLimit = 100;
        server_ = std::make_unique<DevServer>(config);
        // A zero from listen fails the whole run here, before any test function starts.
        QVERIFY(server_->listen() != 0);
        // Both hosts are set before any application code runs, so every request goes to the local
        // server.
        qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
        qputenv("ZELVO_SITE_HOST", server_->baseUrl().toUtf8());
    }
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The order is window, then library, then platform.
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    void everyPageShowsItsAnswer_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        for (const bool dark : {false, true}) {
            // Four rows: light and dark at 1200 by 800 and 1920 by 1080, tagged like
            // "light-1920x1080".
            for (const QSize size : {QSize(1200, 800), QSize(1920, 1080)})
                QTest::addRow("%s-%dx%d", dark ? "dark" : "light", size.width(), size.height())
                    << dark << size;
        }
    }
    void everyPageShowsItsAnswer() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        fillLibrary();
        show(size, dark);
        // At the large size only the shop and its column count are checked, and everything after
        // the list loop is skipped.
        const bool large = size.width() > 1200;
        const QList<QPair<const char*, NavBarState>> lists{
            {"shop", NavBarState::shop()},
            {"books", NavBarState::books()},
            {"audiobooks", NavBarState::audiobooks()},
            {"discount", NavBarState::discount()},
            {"saved", NavBarState::saved()},
            {"readed", NavBarState::readed()},
        };
        for (const auto& [name, state] : lists) {
            if (large && state.item != NavbarItem::shop)
                continue;
            navigate(state);
            auto* list = qobject_cast<ListPage*>(main_->screens()->page());
            waitForList(list);
            // The read page lists only titles the server marked as read.
            if (state.item != NavbarItem::readed)
                QVERIFY2(list->model()->rowCount() > 0, name);
            if (state.item == NavbarItem::shop)
                QCOMPARE(cardsInFirstRow(list), CardGrid::columnsFor(size.width()));
            save(QString::fromLatin1(name));
            // The language and sort popups are checked only once per look, at the small size.
            if (state.item == NavbarItem::shop && !large) {
                // The shop's two popups, every row's text whole.
                for (QAbstractButton* opener :
                     {static_cast<QAbstractButton*>(list->findChild<Toolbar*>()->languageChip()),
                      static_cast<QAbstractButton*>(list->findChild<SortDropdownButton*>())}) {
                    opener->click();
                    // The first overlay open over the main page is taken as the popup that was
                    // just opened.
                    QWidget* popup = OverlayDialog::openOver(main_).first()->content();
                    for (QPushButton* row : popup->findChildren<QPushButton*>())
                        QCOMPARE(row->text(), row->accessibleName());
                    save(opener == list->findChild<SortDropdownButton*>()
                             ? QStringLiteral("sort")
                             : QStringLiteral("language"));
                    OverlayDialog::closeEnclosing(popup);
                }
            }
        }
        if (large)
            return;

        navigate(NavBarState::authors());
        auto* authors = qobject_cast<AuthorsDesktopPage*>(main_->screens()->page());
        QVERIFY(authors);
        QTRY_VERIFY_WITH_TIMEOUT(authors->model()->rowCount() > 0, 10000);
        save(QStringLiteral("authors"));
        // Tapping the first author card pushes that author's titles onto the right pane, which is
        // then awaited like any list page.
        Q_EMIT authors->grid()->cardTapped(0);
        waitForList(main_->rightPane()->top());
        save(QStringLiteral("author-titles"));
        // Popping restores the right pane before the next page is pushed onto it.
        main_->rightPane()->pop();

        main_->rightPane()->push(AllBooksPageDsktop::page(Pages::allBooks, windowStack(), main_));
        waitForList(main_->rightPane()->top());
        save(QStringLiteral("show-all"));
        main_->rightPane()->pop();

        // A book from the books page and an audiobook from the audiobooks page: each page
        // lists only its own kind.
        const QList<QPair<const char*, NavBarState>> kinds{
            {"book", NavBarState::books()},
            {"audiobook", NavBarState::audiobooks()},
        };
        for (const auto& [kind, state] : kinds) {
            navigate(state);
            auto* list = qobject_cast<ListPage*>(main_->screens()->page());
            waitForList(list);
            QVERIFY(list->model()->rowCount() > 0);
            const Items chosen = list->model()->itemAt(0);
            // The first row's mtype must be "book" on the books page and "audiobook" on the
            // audiobooks page.
            QCOMPARE(chosen.mtype, QString::fromLatin1(kind));
            // as a card of the page does
            BookPreview* preview = showBookBottomSheet(list, windowStack(), chosen);
            QSignalSpy shown(preview, &BookPreview::actionsShown);
            // actionsShown marks the dialog as complete enough to grab.
            QVERIFY(shown.wait(20000)); // generous: the sanitizer build on a busy machine is slow
            save(QStringLiteral("details-%1").arg(QString::fromLatin1(kind)));
            OverlayDialog::closeEnclosing(preview);
        }

        navigate(NavBarState::payments());
        auto* payments = qobject_cast<PaymentsPageDesktop*>(main_->screens()->page());
        QVERIFY(payments);
        // The payments page must show at least one order row from the signed-in account.
        QTRY_VERIFY_WITH_TIMEOUT(payments->orderRows() > 0, 10000);
        save(QStringLiteral("payments"));

        showAbout(main_);
        auto* about = OverlayDialog::openOver(main_).first()->content();
        // The about dialog is grabbed only once it shows its text.
        QTRY_VERIFY(qobject_cast<AboutDesktop*>(about)->showsText());
        save(QStringLiteral("about"));
        OverlayDialog::closeEnclosing(about);
    }

    // The look turned with the toolbar's control while the window is open: the same shop page,
    // the left column, the authors page and a details dialog repaint in the new look.
    void lookTurnedInPlace_data() {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light-to-dark") << false;
        QTest::newRow("dark-to-light") << true;
    }
    void lookTurnedInPlace() {
        QFETCH(bool, startDark);
        // The tag names the look the window ends in: starting light gives "dark-turned", so
        // checkTheLook expects dark pixels.
        tag_ = QStringLiteral("%1-turned").arg(startDark ? u"light"_qs : u"dark"_qs);
        fillLibrary();
        show(QSize(1200, 800), startDark);
        navigate(NavBarState::shop());
        auto* shop = qobject_cast<ListPage*>(main_->screens()->page());
        waitForList(shop);
        // A guarded pointer to the shop page, compared after the look turns to show the same page
        // stayed on screen.
        QPointer<QWidget> shopPage = shop;
        auto* app = qobject_cast<MyApp*>(engine_->root());
        // The button is waited for before being clicked, since a click on a hidden button would do
        // nothing.
        QTRY_VERIFY(shop->findChild<QToolButton*>(QStringLiteral("themeButton"))->isVisible());
        QTest::mouseClick(shop->findChild<QToolButton*>(QStringLiteral("themeButton")),
                          Qt::LeftButton);
        const Theme turned = startDark ? Theme::light() : Theme::darkTheme();
        // The palette switching to the other look's background shows the toolbar's control took
        // effect without restarting the window.
        QTRY_COMPARE(app->palette().color(QPalette::Window), turned.pageBackground);
        QCOMPARE(main_->screens()->page(), shopPage.data());
        save(QStringLiteral("shop"));

        // The details dialog opens for the shop's first title while the new look is active.
        BookPreview* preview = showBookBottomSheet(shop, windowStack(), shop->model()->itemAt(0));
        QSignalSpy shown(preview, &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000));
        save(QStringLiteral("details"));
        OverlayDialog::closeEnclosing(preview);

        navigate(NavBarState::authors());
        auto* authors = qobject_cast<AuthorsDesktopPage*>(main_->screens()->page());
        QVERIFY(authors);
        QTRY_VERIFY_WITH_TIMEOUT(authors->model()->rowCount() > 0, 10000);
        save(QStringLiteral("authors"));
    }

    // The shop as a new user meets it, in each language: a first start with the server down
    // (the lists say so and offer a retry), the retry once the server is back, the keyboard on
    // a card, then signed in.
    void firstStartOfflineThenRetried_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "uz_UZ", "ru_RU"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void firstStartOfflineThenRetried() {
        QFETCH(QString, locale);
        tag_ = QStringLiteral("light-") + locale;
        devserver::EndpointFault down;
        // The fault covers every path with status 503 until clearFaults below.
        down.path = QStringLiteral("*");
        down.status = 503;
        down.times = -1;
        server_->addFault(down);
        // No fillLibrary here: the library is empty, as on a first start.
        show(QSize(1200, 800), false, locale);
        auto* bloc = &NetworkBloc::instance();
        // Pages are opened only after the network run has failed, so they show the failure rather
        // than loading.
        QTRY_VERIFY_WITH_TIMEOUT(bloc->lastRunFailed(), 10000);

        navigate(NavBarState::shop());
        auto* shop = qobject_cast<ListPage*>(main_->screens()->page());
        waitForList(shop);
        // The shop's area must switch to the widget named catalogueUnreachable.
        QTRY_COMPARE(shop->area()->currentWidget()->objectName(), u"catalogueUnreachable"_qs);
        save(QStringLiteral("offline-shop"));
        navigate(NavBarState::authors());
        auto* authors = qobject_cast<AuthorsDesktopPage*>(main_->screens()->page());
        // The authors page shows its own CatalogueUnreachable widget; the check is visibility
        // relative to the page.
        QTRY_VERIFY(authors->findChild<CatalogueUnreachable*>()->isVisibleTo(authors));
        save(QStringLiteral("offline-authors"));

        // With the server back, the shop page is looked up again after navigating, since it may be
        // a different widget.
        server_->clearFaults();
        navigate(NavBarState::shop());
        shop = qobject_cast<ListPage*>(main_->screens()->page());
        waitForList(shop);
        auto* retry = shop->findChild<QPushButton*>(QStringLiteral("retrySynchronisation"));
        QVERIFY(retry);
        // The retry button on the unreachable view must bring rows without signing in.
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shop->model()->rowCount() > 0, 20000);
        save(QStringLiteral("shop-signed-out"));

        // Tab focus reason puts keyboard focus on the grid so the arrow key moves the current
        // card.
        shop->grid()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shop->grid(), Qt::Key_Right);
        save(QStringLiteral("shop-card-focus"));

        // The spy is created before the token is set and getAll started, so the tables-changed
        // signal cannot be missed.
        QSignalSpy synchronised(&DbSingleton::instance().tableChanges(),
                                &DatabaseChanges::tablesChanged);
        testing::await(
            Preferences::instance().setToken(server_->tokenFor(server_->config().demoLogin)));
        bloc->getAll();
        QVERIFY(synchronised.wait(20000));
        // The page is read again after synchronisation and must still have rows once signed in.
        shop = qobject_cast<ListPage*>(main_->screens()->page());
        waitForList(shop);
        QTRY_VERIFY_WITH_TIMEOUT(shop->model()->rowCount() > 0, 20000);
        save(QStringLiteral("shop-signed-in"));
    }
};

QTEST_MAIN(TestCatalogueScreenshots)
#include "tst_catalogue_screenshots.moc"
