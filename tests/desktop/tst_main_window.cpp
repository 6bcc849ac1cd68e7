/*
 * Qt Test cases that start the whole desktop program in an EngineView and drive its main window.
 * They cover the menu entries and the NavBarCubit states they emit, pages pushed on the right
 * pane, the toolbar's keyboard, language, sort, search and account controls, and how pages, lists
 * and focus survive re-sent states and changes of language and look. start builds and shows the
 * view, waits for zelvo::main and for the preferences, and returns the top of the navigation stack
 * as a MainPageMacos. Qt Test runs init before each test slot, giving it a fresh TestPlatform, and
 * cleanup destroys the window, drains library work and only then drops the platform. The helpers
 * find menu entries by their shown label, so tests look labels up with qtTrId in the current
 * language.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "LogCapture.h"
#include "ShopTitles.h"
#include "TestPlatform.h"
#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/LoginPage.h"
#include "accounts/PaymentsPageDesktop.h"
#include "catalogue/AuthorCardDelegate.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/AuthorsDesktopPage.h"
#include "catalogue/BookPreview.h"
#include "catalogue/ListPage.h"
#include "catalogue/SortDropdownButton.h"
#include "catalogue/SortDropdownDialog.h"
#include "desktop/AboutDesktop.h"
#include "desktop/LeftPageMain.h"
#include "desktop/MainPageMacos.h"
#include "desktop/MenuItem.h"
#include "desktop/ScreensMacos.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardGrid.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/SearchController.h"
#include "kit/Toolbar.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "records/Contents.h"
#include "section/QavmirimPageMacos.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zelvo;

// Registers Sort with the meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(zelvo::Sort)

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    // Owned by the test and reset in cleanup before the platform;
    // languagePopupRedrawsClosesAndPersists also resets it early to simulate a restart.
    std::unique_ptr<EngineView> engine_;

    // The view is shown before main runs; anEntryChosenBeforeTheWindowShowsBuildsOnlyItsPage
    // builds its own hidden view instead because it needs the window not yet shown.
    MainPageMacos* start() {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        // QTRY_VERIFY returns from the function it sits in when it fails, which needs a void
        // function, so it is wrapped in a lambda inside this pointer-returning helper.
        [&] { QTRY_VERIFY(Preferences::instance().isLoaded()); }();
        // Null if the top of the stack is not the main page; callers that check this wrap start in
        // QVERIFY.
        return qobject_cast<MainPageMacos*>(app->navigationStack()->top());
    }

    // Returns the first entry whose shown label matches, or nullptr; the match uses the translated
    // text, so callers pass qtTrId in the current language.
    static MenuItem* entry(MainPageMacos* page, const QString& label) {
        for (MenuItem* item : page->leftColumn()->entries()) {
            if (item->label() == label)
                return item;
        }
        return nullptr;
    }

    static QStringList entryLabels(MainPageMacos* page) {
        QStringList labels;
        for (MenuItem* item : page->leftColumn()->entries())
            labels << item->label();
        return labels;
    }

    static QAbstractButton* onlyQavmirimSwitch(MainPageMacos* page) {
        // Searched through the whole window: a redraw must leave no stale switch behind.
        return page->findChild<QAbstractButton*>(QStringLiteral("onlyQavmirimSwitch"));
    }

    // Looked up afresh on every call, because the page shown in screens can change or be rebuilt
    // between calls.
    static Toolbar* toolbarOf(MainPageMacos* page) {
        return page->screens()->page()->findChild<Toolbar*>();
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The window goes before the application object it reads from.
        engine_.reset();
        // Library work still pending is drained after the window is gone and before the platform
        // is dropped.
        testing::drainLibrary();
        platform_.reset();
    }

    // Every icon the window asks for at start exists: none is asked for by an empty name.
    void theStartReadsEveryIconItAsksFor() {
        // Captures log output in the zelvo.assets category; any warning fails the test, with all
        // warnings printed one per line.
        testing::LogCapture log("zelvo.assets");
        QVERIFY(start());
        QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join(QLatin1Char('\n'))));
    }

    // Each row holds the entry's label key, the NavbarItem the tap must emit and the index the
    // cubit state carries. The index is not the entry's position in the column: discount carries
    // 10 and authors 5.
    void menuTapEmitsItsPairAndPopsPushedPages_data() {
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("index");
        QTest::newRow("qavmirim") << "nav.qavmirim" << int(NavbarItem::home) << 0;
        QTest::newRow("books") << "nav.books_desktop" << int(NavbarItem::books) << 1;
        QTest::newRow("audiobooks") << "nav.audios_desktop" << int(NavbarItem::audiobooks) << 2;
        QTest::newRow("shop") << "nav.shop" << int(NavbarItem::shop) << 3;
        QTest::newRow("discount") << "home.discount" << int(NavbarItem::discount) << 10;
        QTest::newRow("authors") << "nav.authors" << int(NavbarItem::authors) << 5;
        QTest::newRow("readed") << "profile.readed" << int(NavbarItem::readed) << 8;
        QTest::newRow("saved") << "nav.saved" << int(NavbarItem::saved) << 9;
    }
    void menuTapEmitsItsPairAndPopsPushedPages() {
        QFETCH(QString, labelKey);
        QFETCH(int, item);
        QFETCH(int, index);
        MainPageMacos* page = start();
        // Two pages are pushed so the tap must pop both and leave only screens on the right pane.
        page->rightPane()->push(new QLabel(QStringLiteral("an author's titles")));
        page->rightPane()->push(new QLabel(QStringLiteral("show all")));
        auto* cubit = &NavBarCubit::instance();
        QSignalSpy emitted(cubit, &NavBarCubit::stateChanged);

        // qtTrId takes a const char*, so the key is converted to Latin-1 first.
        QTest::mouseClick(entry(page, qtTrId(labelKey.toLatin1())), Qt::LeftButton);

        QCOMPARE(emitted.count(), 1);
        // The extra parentheses keep the comma in the braced initializer from splitting the
        // macro's arguments.
        QCOMPARE(cubit->state(), (NavBarState{NavbarItem(item), index}));
        QCOMPARE(page->rightPane()->count(), 1);
        QCOMPARE(page->rightPane()->top(), page->screens());
        // Exactly the tapped entry is highlighted, chosen by index.
        for (MenuItem* shown : page->leftColumn()->entries())
            QCOMPARE(shown->isSelected(), shown->label() == qtTrId(labelKey.toLatin1()));
    }

    // The first Escape pops the pushed page; the second, with nothing pushed, must leave screens
    // on top, keep the authors state and keep the main page on the navigation stack.
    void escapeClosesOnlyAPushedPage() {
        MainPageMacos* page = start();
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::authors());
        page->rightPane()->push(new QLabel(QStringLiteral("an author's titles")));
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(page->rightPane()->count(), 1);
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(page->rightPane()->top(), page->screens());
        QCOMPARE(cubit->state(), NavBarState::authors());
        QVERIFY(qobject_cast<MainPageMacos*>(
            qobject_cast<MyApp*>(engine_->root())->navigationStack()->top()));
    }

    // The order history entry appears only while a token is stored, comes before About, which
    // stays last, and goes away again on clearUser.
    void orderHistoryEntryFollowsTheStoredSignIn() {
        MainPageMacos* page = start();
        const QString history = qtTrId("payments.title");
        QVERIFY(!entryLabels(page).contains(history));
        testing::await(Preferences::instance().setToken(QStringLiteral("token-1")));
        QVERIFY(entryLabels(page).contains(history));
        QCOMPARE(entryLabels(page).last(), qtTrId("nav.about"));
        QTest::mouseClick(entry(page, history), Qt::LeftButton);
        QCOMPARE(NavBarCubit::instance().state(), NavBarState::payments());

        testing::await(Preferences::instance().clearUser());
        QVERIFY(!entryLabels(page).contains(history));
    }

    void aboutEntryOpensTheAboutDialogAndIsNeverSelected() {
        MainPageMacos* page = start();
        MenuItem* about = entry(page, qtTrId("nav.about"));
        QVERIFY(!about->isSelected());
        QTest::mouseClick(about, Qt::LeftButton);
        // About leaves the cubit at the home state, which is why it is never shown as selected.
        QCOMPARE(NavBarCubit::instance().state(), NavBarState::home());
        const auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* card = qobject_cast<AboutDesktop*>(open.first()->content());
        QVERIFY(card);
        // The text may arrive after the dialog opens, so this waits for it.
        QTRY_VERIFY(card->showsText());
        // A click on the barrier closes it.
        QTest::mouseClick(open.first(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(OverlayDialog::openOver(page).isEmpty());
    }

    // Tab walks the toolbar's controls, and the control the keyboard is on shows a ring.
    void toolbarIsWalkedByKeyboard() {
        MainPageMacos* page = start();
        Toolbar* toolbar = toolbarOf(page);
        toolbar->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(toolbar->window()));
        toolbar->searchField()->setFocus(Qt::TabFocusReason);
        // Tab from the search field must reach the theme button, the language chip and the account
        // button in that order.
        for (QWidget* control : QList<QWidget*>{toolbar->themeButton(), toolbar->languageChip(),
                                                toolbar->accountButton()}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            // The control is grabbed with focus and again without it; different images show that a
            // focus ring is drawn. Focus is then put back so the next Tab starts from this
            // control.
            const QImage focused = control->grab().toImage();
            control->clearFocus();
            QVERIFY2(control->grab().toImage() != focused, qPrintable(control->objectName()));
            control->setFocus(Qt::TabFocusReason);
        }
    }

    void languagePopupRedrawsClosesAndPersists() {
        MainPageMacos* page = start();
        QSignalSpy redrawn(&Localization::instance(), &Localization::localeChanged);
        QTest::mouseClick(toolbarOf(page)->languageChip(), Qt::LeftButton);
        auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* russian = open.first()->findChild<QPushButton*>(QStringLiteral("language_ru"));
        QVERIFY(russian);
        QTest::mouseClick(russian, Qt::LeftButton);
        // localeChanged fires exactly once for the pick, and the popup is already closed.
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(OverlayDialog::openOver(page).isEmpty());
        QCOMPARE(Localization::instance().currentLocale().languageCode, QStringLiteral("ru"));
        // The window speaks the new language.
        QTRY_COMPARE(toolbarOf(page)->searchField()->placeholderText(), qtTrId("search.title"));

        // The current language again still redraws and closes.
        QTest::mouseClick(toolbarOf(page)->languageChip(), Qt::LeftButton);
        open = OverlayDialog::openOver(page);
        QTest::mouseClick(open.first()->findChild<QPushButton*>(QStringLiteral("language_ru")),
                          Qt::LeftButton);
        // Picking the current language again still emits a second localeChanged and closes the
        // popup.
        QCOMPARE(redrawn.count(), 2);
        QVERIFY(OverlayDialog::openOver(page).isEmpty());

        // The chosen language survives a restart of the program.
        engine_.reset();
        testing::drainLibrary();
        platform_->restart();
        // The language is read back only after Localization has loaded its stored state.
        testing::await(Localization::instance().ensureInitialized());
        QCOMPARE(Localization::instance().currentLocale().languageCode, QStringLiteral("ru"));
    }

    // Each row gives the current order, the row tapped and the order the callback must get.
    // Tapping name while updated gives named, the base; tapping it again while named gives namedA;
    // priced reverses back to base; tapping time while named gives that row's base, updated; and
    // tapping time while updated gives updatedA.
    void sortPopupFlipTable_data() {
        QTest::addColumn<Sort>("current");
        QTest::addColumn<QString>("row");
        QTest::addColumn<Sort>("chosen");
        QTest::newRow("first tap chooses the base") << Sort::updated << "sort.name" << Sort::named;
        QTest::newRow("base flips to reverse") << Sort::named << "sort.name" << Sort::namedA;
        QTest::newRow("reverse flips to base") << Sort::pricedA << "sort.priced" << Sort::priced;
        QTest::newRow("other row's order") << Sort::named << "sort.time" << Sort::updated;
        QTest::newRow("time base to reverse") << Sort::updated << "sort.time" << Sort::updatedA;
    }
    void sortPopupFlipTable() {
        QFETCH(Sort, current);
        QFETCH(QString, row);
        QFETCH(Sort, chosen);
        MainPageMacos* page = start();
        // Stays empty if the callback never runs, so the comparison below fails in that case too.
        std::optional<Sort> selected;
        auto* button = new SortDropdownButton(
            current, [&](Sort sort) { selected = sort; }, page->screens()->page());
        button->move(400, 200);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        const auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        const QRect card = open.first()->content()->geometry();
        const QPoint buttonTopLeft = button->mapTo(button->window(), QPoint(0, 0));
        // The popup card sits left-aligned with the button, 10 px below its bottom edge, and is
        // 170 px wide.
        QCOMPARE(card.left(), buttonTopLeft.x());
        QCOMPARE(card.top(), buttonTopLeft.y() + button->height() + 10);
        QCOMPARE(card.width(), 170);
        auto* rowButton = open.first()->findChild<QPushButton*>(row);
        QVERIFY(rowButton);
        QTest::mouseClick(rowButton, Qt::LeftButton);
        QCOMPARE(selected, std::optional<Sort>(chosen));
        QVERIFY(OverlayDialog::openOver(page).isEmpty());
    }

    void sortRowMarkers() {
        const auto& rows = SortDropdownDialog::rows();
        using Marker = SortDropdownDialog::Marker;
        // rows[2] marks priced as its base and pricedA as its reverse; rows[0] marks nothing for
        // pricedA.
        QCOMPARE(SortDropdownDialog::markerFor(rows[2], Sort::priced), Marker::base);
        QCOMPARE(SortDropdownDialog::markerFor(rows[2], Sort::pricedA), Marker::reverse);
        QCOMPARE(SortDropdownDialog::markerFor(rows[0], Sort::pricedA), Marker::none);
    }

    // The clear action shows only for a toolbar that has a SearchController: it appears once text
    // is typed, and triggering it empties the controller and reports an empty search. Without a
    // controller the callback still gets the typed text, but the clear action stays hidden.
    void clearControlOnlyWithAController() {
        MainPageMacos* page = start();
        QWidget* host = page->screens()->page();
        QStringList searches;
        auto* controller = new SearchController(host);
        Toolbar withController([&](const QString& text) { searches << text; },
                               Preferences::instance(), controller, host);
        withController.show();
        QVERIFY(!withController.clearAction()->isVisible());
        QTest::keyClicks(withController.searchField(), QStringLiteral("Kun"));
        QCOMPARE(controller->text(), QStringLiteral("Kun"));
        QVERIFY(withController.clearAction()->isVisible());
        withController.clearAction()->trigger();
        QCOMPARE(controller->text(), QString());
        QCOMPARE(searches.last(), QString());
        QVERIFY(!withController.clearAction()->isVisible());

        Toolbar withoutController([&](const QString& text) { searches << text; },
                                  Preferences::instance(), nullptr, host);
        withoutController.show();
        QTest::keyClicks(withoutController.searchField(), QStringLiteral("Kun"));
        QCOMPARE(searches.last(), QStringLiteral("Kun"));
        QVERIFY(!withoutController.clearAction()->isVisible());
    }

    void accountButtonShowsTheStoredName() {
        MainPageMacos* page = start();
        QCOMPARE(toolbarOf(page)->accountButton()->text(), qtTrId("profile.login_or_register"));
        Preferences& preferences = Preferences::instance();
        QSignalSpy signedIn(&preferences, &Preferences::signedInChanged);
        QSignalSpy names(&preferences, &Preferences::accountNamesChanged);
        preferences.setFirstName(QStringLiteral("Aziza"));
        preferences.setLastName(QStringLiteral("Karimova"));
        testing::await(preferences.setToken(QStringLiteral("token-1")));
        // signedInChanged fires once, with true, when the token is stored; names set before the
        // token show as soon as it is stored.
        QCOMPARE(signedIn.size(), 1);
        QCOMPARE(signedIn.first().first().toBool(), true);
        QCOMPARE(toolbarOf(page)->accountButton()->text(), QStringLiteral("Aziza Karimova"));

        // Signed in without a stored name: the login name, else the profile title.
        preferences.setFirstName(std::nullopt);
        preferences.setLastName(std::nullopt);
        preferences.setUsername(QStringLiteral("998901234567"));
        // Five name changes: first and last name set, both cleared, then the username set. Each
        // setter emits accountNamesChanged once.
        QCOMPARE(names.size(), 5);
        QCOMPARE(toolbarOf(page)->accountButton()->text(), QStringLiteral("998901234567"));
        preferences.setUsername(std::nullopt);
        // With no stored name and no username, the button falls back to the profile title while
        // staying signed in, so signedInChanged still counts 1.
        QCOMPARE(toolbarOf(page)->accountButton()->text(), qtTrId("nav.profile"));
        QCOMPARE(signedIn.size(), 1);
    }

    // The shop's toolbar stays while the user signs in and out, and its account button follows:
    // its name, what a press opens and the account menu's header.
    void shopAccountButtonFollowsSignInAndOut() {
        MainPageMacos* page = start();
        NavBarCubit::instance().emitState(NavBarState::shop());
        // A QPointer checks below that signing in and out keeps this same toolbar instead of
        // building a new one.
        QPointer<Toolbar> toolbar = toolbarOf(page);
        QVERIFY(toolbar);
        QPushButton* account = toolbar->accountButton();
        QCOMPARE(account->text(), qtTrId("profile.login_or_register"));

        Preferences& preferences = Preferences::instance();
        preferences.setFirstName(QStringLiteral("Aziza"));
        preferences.setLastName(QStringLiteral("Karimova"));
        testing::await(preferences.setToken(QStringLiteral("token-1")));
        QCOMPARE(toolbarOf(page), toolbar.data());
        QCOMPARE(account->text(), QStringLiteral("Aziza Karimova"));
        QCOMPARE(account->accessibleName(), QStringLiteral("Aziza Karimova"));
        account->click();
        QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* menu = qobject_cast<AccountPopupMenuDialog*>(open.first()->content());
        QVERIFY(menu);
        QCOMPARE(menu->headerText(), QStringLiteral("Aziza Karimova"));
        OverlayDialog::closeEnclosing(menu);
        // Closing may complete only after events run, hence the wait for no open overlays.
        QTRY_COMPARE(OverlayDialog::openOver(page).size(), 0);

        testing::await(preferences.clearUser());
        QCOMPARE(toolbarOf(page), toolbar.data());
        QCOMPARE(account->text(), qtTrId("profile.login_or_register"));
        account->click();
        open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        // Signed out, a press opens the login page instead of the account menu.
        QVERIFY(qobject_cast<LoginPage*>(open.first()->content()));
    }

    // The holder stays for another page of the same kind (books, then readed) and is destroyed
    // when the shop is shown, which builds a holder of its own.
    void listHoldersFollowTheShownKindOfPage() {
        MainPageMacos* page = start();
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::books());
        QPointer<QObject> books = page->screens()->holder();
        QVERIFY(books);
        cubit->emitState(NavBarState::books());
        QCOMPARE(page->screens()->holder(), books.data());
        cubit->emitState(NavBarState::readed());
        QCOMPARE(page->screens()->holder(), books.data());
        cubit->emitState(NavBarState::shop());
        QVERIFY(books.isNull());
        QVERIFY(page->screens()->holder());
    }

    // A change of language keeps the shown list page with its list, its search text and its
    // model, and turns its texts; another entry builds its own page.
    void languageChangeKeepsTheListPage() {
        MainPageMacos* page = start();
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::shop());
        QPointer<QWidget> shop = page->screens()->page();
        QTest::keyClicks(toolbarOf(page)->searchField(), QStringLiteral("Kun"));
        QTest::mouseClick(toolbarOf(page)->languageChip(), Qt::LeftButton);
        auto open = OverlayDialog::openOver(page);
        QTest::mouseClick(open.first()->findChild<QPushButton*>(QStringLiteral("language_ru")),
                          Qt::LeftButton);
        QCOMPARE(page->screens()->page(), shop.data());
        QCOMPARE(toolbarOf(page)->searchField()->text(), QStringLiteral("Kun"));
        QTRY_COMPARE(toolbarOf(page)->searchField()->placeholderText(), qtTrId("search.title"));
        // The page's title label is turned into the new language in place.
        QTRY_COMPARE(shop->findChild<QLabel*>(QStringLiteral("titleText"))->text(),
                     qtTrId("nav.shop"));

        // The page built again for the same list (after another kind of page) starts empty: the
        // list went with its holder.
        cubit->emitState(NavBarState::books());
        // The old page goes away only after events run, so this waits for the QPointer to turn
        // null.
        QTRY_VERIFY(shop.isNull());
        cubit->emitState(NavBarState::shop());
        // The new shop page starts with an empty search field.
        QCOMPARE(toolbarOf(page)->searchField()->text(), QString());
    }

    // A change of look repaints the shown list page in place: the same page, scrolled as it was,
    // with its search text and the focus where it was.
    void themeChangeKeepsTheListPage() {
        MainPageMacos* page = start();
        // Stores shop titles named "Kitob %1" so the grid is tall enough to scroll.
        testing::storeShopTitles(60, 500, QStringLiteral("Kitob %1"));
        NavBarCubit::instance().emitState(NavBarState::shop());
        QPointer<QWidget> shop = page->screens()->page();
        auto* grid = shop->findChild<CardGrid*>();
        QVERIFY(grid);
        QTest::keyClicks(toolbarOf(page)->searchField(), QStringLiteral("Kitob"));
        // The whole list, not only its first rows, which it may follow while the look changes.
        QTRY_VERIFY(qobject_cast<ListPage*>(shop.data())->hasAnswer());
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
        // Scrolls to half the maximum so the test can check afterwards that the page kept its
        // position.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        const int scrolled = grid->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        const QColor before = shop->palette().color(QPalette::Window);
        // The page card and the cards in the grid were styled when the page was built.
        auto* card = shop->findChild<QFrame*>(QStringLiteral("styledCard"));
        const auto cardColour = [card] {
            const QPoint spot(card->width() - 3, card->height() / 2);
            // grab returns an image in device pixels, so the logical spot, 3 px from the right
            // edge at half height, is scaled by the device pixel ratio.
            return card->grab().toImage().pixelColor(spot * card->devicePixelRatioF());
        };
        QCOMPARE(cardColour(), Look::current().loginCard);
        auto* delegate = qobject_cast<BookCardDelegate*>(grid->itemDelegate());
        // The grid's delegate starts in the light style; after the toggle it must carry the
        // current card style's dark text colour.
        QVERIFY(delegate && !delegate->style().dark);

        QTest::mouseClick(toolbarOf(page)->themeButton(), Qt::LeftButton);
        QTRY_VERIFY(AppSettingsNotifier::instance().isDark());
        // The palette changes after the toggle, so the test waits for it before checking colours.
        QTRY_VERIFY(shop->palette().color(QPalette::Window) != before);
        QVERIFY(Look::current().dark);
        QCOMPARE(cardColour(), Look::current().loginCard);
        QCOMPARE(delegate->style().textDark, CardStyle::current().textDark);
        QVERIFY(delegate->style().dark);

        // Page, grid, scroll position and search text are all the ones from before the change.
        QCOMPARE(page->screens()->page(), shop.data());
        QCOMPARE(shop->findChild<CardGrid*>(), grid);
        QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
        QCOMPARE(toolbarOf(page)->searchField()->text(), QStringLiteral("Kitob"));
    }

    // The left column is built once: a re-sent state, the same selection again, a change of
    // language and a change of look re-mark, re-label and repaint the same entries, and the
    // keyboard stays on the selected entry.
    // The order history stays across redraws, a language change and a theme change: its card is
    // laid out again in the new language and look.
    void paymentsPageStaysAcrossRedraws() {
        MainPageMacos* page = start();
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::payments());
        QPointer<PaymentsPageDesktop> payments =
            qobject_cast<PaymentsPageDesktop*>(page->screens()->page());
        QVERIFY(payments);
        QCOMPARE(payments->shown(), PaymentsPageDesktop::Shown::signedOut);
        const auto shownText = [&] {
            return payments->findChild<QLabel*>(QStringLiteral("paymentsText"))->text();
        };
        const auto cardColour = [&] {
            auto* card = payments->findChild<QFrame*>(QStringLiteral("styledCard"));
            const QPoint spot(card->width() - 3, card->height() / 2);
            return card->grab().toImage().pixelColor(spot * card->devicePixelRatioF());
        };

        // A re-sent payments state and a change of locale both keep the same page, whose text and
        // accessible name turn into Russian.
        cubit->emitState(NavBarState::payments());
        QCOMPARE(page->screens()->page(), payments.data());
        Localization::instance().setLocale({QStringLiteral("ru"), QStringLiteral("RU")});
        QCOMPARE(page->screens()->page(), payments.data());
        QTRY_COMPARE(shownText(), qtTrId("payments.login"));
        QTRY_COMPARE(payments->accessibleName(), qtTrId("payments.title"));

        QCOMPARE(cardColour(), Look::current().loginCard);
        // After the toggle the card takes the dark look's colour, and its label is drawn in the
        // night text colour.
        AppSettingsNotifier::instance().toggleTheme();
        QCOMPARE(page->screens()->page(), payments.data());
        QVERIFY(Look::current().dark);
        QTRY_COMPARE(cardColour(), Look::current().loginCard);
        QCOMPARE(shownText(), qtTrId("payments.login"));
        // A text on the card is drawn in the night colour, not left in the day one.
        auto* text = payments->findChild<QLabel*>(QStringLiteral("paymentsText"));
        QTRY_COMPARE(text->palette().color(QPalette::WindowText), Colors::textColorDarkNight);
    }

    // The test records the column's entries and its only-Qavmirim switch, then checks that a
    // re-sent state, a change of language and a change of look keep those same objects and the
    // keyboard on the shop entry. In the dark look the column background becomes the dark card
    // colour, an unselected entry turns dark (lightness under 100), and the selected entry shows
    // the primary colour.
    void leftColumnKeepsItsEntriesAcrossRedraws() {
        MainPageMacos* page = start();
        page->window()->activateWindow();
        // Focus checks need an active window.
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        auto* cubit = &NavBarCubit::instance();
        LeftPageMain* column = page->leftColumn();
        QTest::mouseClick(entry(page, qtTrId("nav.shop")), Qt::LeftButton);
        QPointer<MenuItem> shop = entry(page, qtTrId("nav.shop"));
        shop->setFocus(Qt::TabFocusReason);
        QList<QPointer<MenuItem>> before;
        for (MenuItem* item : column->entries())
            before << item;
        QPointer<QAbstractButton> toggle = onlyQavmirimSwitch(page);
        const auto sameEntries = [&] {
            const QList<MenuItem*> now = column->entries();
            if (now.size() != before.size())
                return false;
            for (int i = 0; i < now.size(); ++i) {
                if (before[i].isNull() || before[i] != now[i])
                    return false;
            }
            // The switch must still exist and be the one found in the window now, so the redraw
            // left no second switch behind.
            return !toggle.isNull() && onlyQavmirimSwitch(page) == toggle;
        };
        const auto pixelOf = [](QWidget* widget, QPoint spot) {
            return widget->grab().toImage().pixelColor(spot * widget->devicePixelRatioF());
        };
        // Left of every entry, where only the column's own background shows.
        const QPoint columnSpot(4, column->height() / 2);
        const QColor lightColumn = pixelOf(column, columnSpot);
        // Inside an entry that is not selected; its fill is see-through in the dark look.
        const QPoint entrySpot =
            entry(page, qtTrId("nav.books_desktop"))->mapTo(column, QPoint(4, 23));
        const QColor lightEntry = pixelOf(column, entrySpot);

        cubit->emitState(NavBarState::shop());
        QVERIFY(sameEntries());
        QCOMPARE(QApplication::focusWidget(), shop.data());

        // What the language popup does, without taking the keyboard to it.
        Localization::instance().setLocale({QStringLiteral("ru"), QStringLiteral("RU")});
        QVERIFY(sameEntries());
        QTRY_COMPARE(shop->label(), qtTrId("nav.shop"));
        QCOMPARE(shop->accessibleName(), qtTrId("nav.shop"));
        QCOMPARE(toggle->accessibleName(), qtTrId("nav.only_qavmirim"));
        QTRY_COMPARE(QApplication::focusWidget(), shop.data());

        AppSettingsNotifier::instance().toggleTheme();
        QVERIFY(AppSettingsNotifier::instance().isDark());
        QVERIFY(sameEntries());
        QTRY_COMPARE(QApplication::focusWidget(), shop.data());
        QVERIFY(shop->isSelected());
        const Look dark = Look::current();
        QVERIFY(dark.dark);
        QTRY_COMPARE(pixelOf(column, columnSpot), dark.loginCard);
        QVERIFY(pixelOf(column, columnSpot) != lightColumn);
        const QColor darkEntry = pixelOf(column, entrySpot);
        QVERIFY2(darkEntry != lightEntry && darkEntry.lightness() < 100,
                 qPrintable(darkEntry.name()));
        // The point (4, 23) inside the selected shop entry shows the primary colour in the dark
        // look.
        QCOMPARE(pixelOf(column, shop->mapTo(column, QPoint(4, 23))), Colors::primaryColor);
        // The start locale is set back at the end of the test.
        Localization::instance().setLocale(Localization::startLocale());
    }

    // The authors page is a view of its holder's list: a re-sent state, a change of language and
    // a change of look keep the page, its search text and its list, and turn its texts and
    // colours.
    void authorsPageStaysAcrossRedraws() {
        MainPageMacos* page = start();
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        Author author;
        author.id = 7;
        author.authorName = QStringLiteral("Ойбек");
        // One stored author, so the page's list reaches exactly one row.
        testing::await(dao->insertAuthorsList({author}));
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::authors());
        QPointer<AuthorsDesktopPage> authors =
            qobject_cast<AuthorsDesktopPage*>(page->screens()->page());
        QVERIFY(authors);
        QTRY_COMPARE(authors->model()->rowCount(), 1);
        // The toolbar may show after the page does, so the test waits for it before typing.
        QTRY_VERIFY(toolbarOf(page)->isVisible());
        QTest::keyClicks(toolbarOf(page)->searchField(), QStringLiteral("Oy"));
        QPointer<AuthorListModel> model = authors->model();
        auto* delegate = qobject_cast<AuthorCardDelegate*>(authors->grid()->itemDelegate());
        QVERIFY(delegate && !delegate->style().dark);

        // A re-sent state, a change of language and a change of look come one after another, and
        // the checks below cover all three together.
        cubit->emitState(NavBarState::authors());
        Localization::instance().setLocale({QStringLiteral("ru"), QStringLiteral("RU")});
        AppSettingsNotifier::instance().toggleTheme();

        QCOMPARE(page->screens()->page(), authors.data());
        QCOMPARE(authors->model(), model.data());
        QCOMPARE(toolbarOf(page)->searchField()->text(), QStringLiteral("Oy"));
        QCOMPARE(model->rowCount(), 1);
        QTRY_COMPARE(authors->findChild<QLabel*>(QStringLiteral("titleText"))->text(),
                     qtTrId("nav.authors"));
        QVERIFY(delegate->style().dark);
        QCOMPARE(delegate->style().authorPlaceholder, CardStyle::current().authorPlaceholder);

        // A stored author shows at the next search, which reads the list again.
        author.id = 8;
        author.authorName = QStringLiteral("Ойдин");
        testing::await(dao->insertAuthorsList({author}));
        // Backspace turns "Oy" into "O", a new search that reads the list again and now finds both
        // stored authors.
        QTest::keyClick(toolbarOf(page)->searchField(), Qt::Key_Backspace);
        QTRY_COMPARE(model->rowCount(), 2);
        Localization::instance().setLocale(Localization::startLocale());
    }

    // An open details dialog repaints in the other look: its card, and the placeholder of its
    // cover (no cover address here).
    void detailsDialogFollowsTheLook() {
        MainPageMacos* page = start();
        NavBarCubit::instance().emitState(NavBarState::shop());
        Items title;
        title.id = 5;
        title.mtype = QStringLiteral("book");
        title.title = QStringLiteral("Ўтган кунлар");
        QPointer<BookPreview> preview =
            showBookBottomSheet(page->screens()->page(),
                                *qobject_cast<MyApp*>(engine_->root())->navigationStack(), title);
        // The dialog fills in its actions asynchronously; the test waits up to 20 seconds for
        // actionsShown before sampling colours.
        QSignalSpy shown(preview.data(), &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000));
        const auto cardColour = [&] {
            const QPoint spot(8, preview->height() / 2);
            return preview->grab().toImage().pixelColor(spot * preview->devicePixelRatioF());
        };
        auto* cover = preview->findChild<QLabel*>(QStringLiteral("previewCover"));
        // The cover placeholder's image is kept so the test can check that the toggle repaints it.
        const QImage lightCover = cover->pixmap().toImage();
        QCOMPARE(cardColour(), Look::current().loginCard);

        AppSettingsNotifier::instance().toggleTheme();
        QVERIFY(Look::current().dark);
        QVERIFY(preview);
        QCOMPARE(cardColour(), Look::current().loginCard);
        QVERIFY(cover->pixmap().toImage() != lightCover);
    }

    // A page is built when it is first shown: an entry chosen before the window shows builds
    // its own page only, and its list starts reading at once.
    void anEntryChosenBeforeTheWindowShowsBuildsOnlyItsPage() {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        // The main page is waited for on the stack because the view was never shown here.
        QTRY_VERIFY(qobject_cast<MainPageMacos*>(app->navigationStack()->top()));
        auto* page = qobject_cast<MainPageMacos*>(app->navigationStack()->top());
        QVERIFY(!page->isVisible());
        // Choosing the shop while hidden creates its holder but neither the Qavmirim page nor any
        // list page.
        NavBarCubit::instance().emitState(NavBarState::shop());
        QVERIFY(page->screens()->holder());
        QVERIFY(page->findChildren<QavmirimPageMacos*>().isEmpty());
        QVERIFY(page->findChildren<ListPage*>().isEmpty());

        // Showing the window builds exactly one list page, visible and current, and still no
        // Qavmirim page.
        engine_->show();
        const QList<ListPage*> lists = page->findChildren<ListPage*>();
        QCOMPARE(lists.size(), 1);
        QVERIFY(lists.first()->isVisible());
        QCOMPARE(page->screens()->page(), lists.first());
        QVERIFY(page->findChildren<QavmirimPageMacos*>().isEmpty());
    }

    // The Qavmirim page repaints its parts in the other look; nothing of it is built again.
    void qavmirimPageRepaintsInPlace() {
        MainPageMacos* page = start();
        QPointer<QWidget> home = page->screens()->page();
        QPointer<QWidget> sections = home->findChild<QWidget*>(QStringLiteral("qavmirimSections"));
        QVERIFY(sections);
        auto* card = home->findChild<QFrame*>(QStringLiteral("styledCard"));
        AppSettingsNotifier::instance().toggleTheme();
        QVERIFY(Look::current().dark);
        // Lets pending events run so the repaint can happen before the checks.
        QCoreApplication::processEvents();
        QVERIFY(sections && home);
        QCOMPARE(page->screens()->page(), home.data());
        // The card's style sheet must name the dark look's card colour, which shows it was
        // restyled in place.
        QVERIFY(card->styleSheet().contains(cssColor(Look::current().loginCard)));
        for (auto* delegate : home->findChildren<BookCardDelegate*>())
            QVERIFY(delegate->style().dark);
    }

    // A screen reader's toggle is a click: the dialog asks, as it does for the mouse.
    void onlyQavmirimSwitchOnLeavesTheSettingToItsDialog_data() {
        QTest::addColumn<bool>("throughAccessibility");
        QTest::newRow("mouse") << false;
        QTest::newRow("accessibility interface") << true;
    }
    void onlyQavmirimSwitchOnLeavesTheSettingToItsDialog() {
        QFETCH(bool, throughAccessibility);
        // Either path tries to turn the switch on; it must stay off and leave the setting off,
        // opening the dialog named qavmirimSwitchDialog instead.
        MainPageMacos* page = start();
        auto* toggle = onlyQavmirimSwitch(page);
        QVERIFY(toggle && !toggle->isChecked());
        if (throughAccessibility) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggle);
            QVERIFY(accessible && accessible->actionInterface());
            QCOMPARE(accessible->text(QAccessible::Name), qtTrId("nav.only_qavmirim"));
            // Before the toggle, the accessible interface reports a named, checkable, unchecked
            // switch that offers the toggle action.
            QVERIFY(accessible->state().checkable && !accessible->state().checked);
            QVERIFY(accessible->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()));
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            QTest::mouseClick(toggle, Qt::LeftButton);
        }
        QVERIFY(!Preferences::instance().getOnlyQavmirim());
        QVERIFY(!toggle->isChecked());
        const auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->content()->objectName(), QStringLiteral("qavmirimSwitchDialog"));
    }

    // Backtab from the first menu entry reaches a control that shows it has the focus, never
    // the page's own invisible stop.
    void backtabFromTheFirstEntryLandsOnAControl() {
        // Backtab from the first entry must land on a visible control that is neither the page nor
        // its window, and Tab must lead back to the first entry.
        MainPageMacos* page = start();
        MenuItem* first = page->leftColumn()->entries().first();
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Backtab);
        QWidget* reached = QApplication::focusWidget();
        QVERIFY(reached && reached != first);
        QVERIFY2(reached != page, "the page itself");
        QVERIFY2(reached->isVisible() && reached != page->window(),
                 reached->metaObject()->className());
        QTest::keyClick(reached, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void onlyQavmirimSwitchOffStoresTheSettingAndRedraws() {
        MainPageMacos* page = start();
        // With the setting on, a click turns it off directly, without a dialog;
        // onlyQavmirimChanged fires once.
        Preferences::instance().setOnlyQavmirim(true);
        auto* toggle = onlyQavmirimSwitch(page);
        QVERIFY(toggle && toggle->isChecked());
        QSignalSpy redrawn(&Preferences::instance(), &Preferences::onlyQavmirimChanged);

        QTest::mouseClick(toggle, Qt::LeftButton);

        QVERIFY(!Preferences::instance().getOnlyQavmirim());
        QCOMPARE(redrawn.count(), 1);
        // The switch is looked up again because the redraw may have replaced it.
        QVERIFY(!onlyQavmirimSwitch(page)->isChecked());
    }

    void everyControlIsNamedAndTabFollowsReadingOrder() {
        MainPageMacos* page = start();
        page->setFocus();
        QStringList order;
        QWidget* current = page;
        // Walks at most 40 steps of the focus chain from the page and stops early on coming back
        // to it; the cap ends the loop if the chain never returns.
        for (int step = 0; step < 40; ++step) {
            current = current->nextInFocusChain();
            if (current == page)
                break;
            // Only visible, focusable widgets inside the page count.
            if (!current->isVisible() || current->focusPolicy() == Qt::NoFocus ||
                !page->isAncestorOf(current))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(current)) {
                // Each such button needs an accessible name or visible text; its object name is
                // printed on failure.
                QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(),
                         qPrintable(current->objectName()));
            }
            if (auto* item = qobject_cast<MenuItem*>(current))
                order << item->label();
        }
        // The left column's entries come in their shown order.
        QStringList shown = entryLabels(page);
        // Menu entries met in focus order must match the column's shown order exactly.
        QCOMPARE(order, shown);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
