#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "ShopTitles.h"
#include "TestPlatform.h"
#include "desktop/AboutDesktop.h"
#include "desktop/CardGrid.h"
#include "desktop/LeftPageMain.h"
#include "desktop/ListPage.h"
#include "desktop/MainPageMacos.h"
#include "desktop/MenuItem.h"
#include "desktop/ScreensMacos.h"
#include "desktop/SearchController.h"
#include "desktop/SortDropdownButton.h"
#include "desktop/SortDropdownDialog.h"
#include "desktop/Toolbar.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "records/Contents.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/NavigationStack.h"
#include "shell/OverlayDialog.h"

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

Q_DECLARE_METATYPE(zelvo::Sort)

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<EngineView> engine_;

    MainPageMacos* start() {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        [&] { QTRY_VERIFY(Preferences::instance().isLoaded()); }();
        return qobject_cast<MainPageMacos*>(app->navigationStack()->top());
    }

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

    static Toolbar* toolbarOf(MainPageMacos* page) {
        return page->screens()->page()->findChild<Toolbar*>();
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The window goes before the application object it reads from.
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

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
        page->rightPane()->push(new QLabel(QStringLiteral("an author's titles")));
        page->rightPane()->push(new QLabel(QStringLiteral("show all")));
        auto* cubit = &NavBarCubit::instance();
        QSignalSpy emitted(cubit, &NavBarCubit::stateChanged);

        QTest::mouseClick(entry(page, qtTrId(labelKey.toLatin1())), Qt::LeftButton);

        QCOMPARE(emitted.count(), 1);
        QCOMPARE(cubit->state(), (NavBarState{NavbarItem(item), index}));
        QCOMPARE(page->rightPane()->count(), 1);
        QCOMPARE(page->rightPane()->top(), page->screens());
        // Exactly the tapped entry is highlighted, chosen by index.
        for (MenuItem* shown : page->leftColumn()->entries())
            QCOMPARE(shown->isSelected(), shown->label() == qtTrId(labelKey.toLatin1()));
    }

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

    void orderHistoryEntryFollowsTheStoredSignIn() {
        MainPageMacos* page = start();
        const QString history = qtTrId("payments.title");
        QVERIFY(!entryLabels(page).contains(history));
        testing::await(Preferences::instance().setToken(QStringLiteral("token-1")));
        QVERIFY(!entryLabels(page).contains(history)); // until the window is redrawn
        NavBarCubit::instance().restate();
        QVERIFY(entryLabels(page).contains(history));
        QCOMPARE(entryLabels(page).last(), qtTrId("nav.about"));
        QTest::mouseClick(entry(page, history), Qt::LeftButton);
        QCOMPARE(NavBarCubit::instance().state(), NavBarState::payments());

        testing::await(Preferences::instance().clearUser());
        NavBarCubit::instance().restate();
        QVERIFY(!entryLabels(page).contains(history));
    }

    void aboutEntryOpensTheAboutDialogAndIsNeverSelected() {
        MainPageMacos* page = start();
        MenuItem* about = entry(page, qtTrId("nav.about"));
        QVERIFY(!about->isSelected());
        QTest::mouseClick(about, Qt::LeftButton);
        QCOMPARE(NavBarCubit::instance().state(), NavBarState::home());
        const auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* card = qobject_cast<AboutDesktop*>(open.first()->content());
        QVERIFY(card);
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
        for (QWidget* control : QList<QWidget*>{toolbar->themeButton(), toolbar->languageChip(),
                                                toolbar->accountButton()}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            const QImage focused = control->grab().toImage();
            control->clearFocus();
            QVERIFY2(control->grab().toImage() != focused, qPrintable(control->objectName()));
            control->setFocus(Qt::TabFocusReason);
        }
    }

    void languagePopupRedrawsClosesAndPersists() {
        MainPageMacos* page = start();
        QSignalSpy redrawn(&NavBarCubit::instance(), &NavBarCubit::stateChanged);
        QTest::mouseClick(toolbarOf(page)->languageChip(), Qt::LeftButton);
        auto open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        auto* russian = open.first()->findChild<QPushButton*>(QStringLiteral("language_ru"));
        QVERIFY(russian);
        QTest::mouseClick(russian, Qt::LeftButton);
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(OverlayDialog::openOver(page).isEmpty());
        QCOMPARE(Localization::instance().currentLocale().languageCode, QStringLiteral("ru"));
        // The redrawn window speaks the new language.
        QCOMPARE(toolbarOf(page)->searchField()->placeholderText(), qtTrId("search.title"));

        // The current language again still redraws and closes.
        QTest::mouseClick(toolbarOf(page)->languageChip(), Qt::LeftButton);
        open = OverlayDialog::openOver(page);
        QTest::mouseClick(open.first()->findChild<QPushButton*>(QStringLiteral("language_ru")),
                          Qt::LeftButton);
        QCOMPARE(redrawn.count(), 2);
        QVERIFY(OverlayDialog::openOver(page).isEmpty());

        // The chosen language survives a restart of the program.
        engine_.reset();
        testing::drainLibrary();
        platform_->restart();
        testing::await(Localization::instance().ensureInitialized());
        QCOMPARE(Localization::instance().currentLocale().languageCode, QStringLiteral("ru"));
    }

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
        QCOMPARE(SortDropdownDialog::markerFor(rows[2], Sort::priced), Marker::base);
        QCOMPARE(SortDropdownDialog::markerFor(rows[2], Sort::pricedA), Marker::reverse);
        QCOMPARE(SortDropdownDialog::markerFor(rows[0], Sort::pricedA), Marker::none);
    }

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
        Preferences::instance().setFirstName(QStringLiteral("Aziza"));
        Preferences::instance().setLastName(QStringLiteral("Karimova"));
        testing::await(Preferences::instance().setToken(QStringLiteral("token-1")));
        NavBarCubit::instance().restate();
        QCOMPARE(toolbarOf(page)->accountButton()->text(), QStringLiteral("Aziza Karimova"));

        // Signed in without a stored name: the login name, else the profile title.
        Preferences::instance().setFirstName(std::nullopt);
        Preferences::instance().setLastName(std::nullopt);
        Preferences::instance().setUsername(QStringLiteral("998901234567"));
        NavBarCubit::instance().restate();
        QCOMPARE(toolbarOf(page)->accountButton()->text(), QStringLiteral("998901234567"));
        Preferences::instance().setUsername(std::nullopt);
        NavBarCubit::instance().restate();
        QCOMPARE(toolbarOf(page)->accountButton()->text(), qtTrId("nav.profile"));
    }

    void listHoldersFollowTheShownKindOfPage() {
        MainPageMacos* page = start();
        auto* cubit = &NavBarCubit::instance();
        cubit->emitState(NavBarState::books());
        QPointer<QObject> books = page->screens()->holder();
        QVERIFY(books);
        cubit->restate();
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
        QTRY_COMPARE(shop->findChild<QLabel*>(QStringLiteral("titleText"))->text(),
                     qtTrId("nav.shop"));

        // The page built again for the same list (after another kind of page) starts empty: the
        // list went with its holder.
        cubit->emitState(NavBarState::books());
        QTRY_VERIFY(shop.isNull());
        cubit->emitState(NavBarState::shop());
        QCOMPARE(toolbarOf(page)->searchField()->text(), QString());
    }

    // A change of look repaints the shown list page in place: the same page, scrolled as it was,
    // with its search text and the focus where it was.
    void themeChangeKeepsTheListPage() {
        MainPageMacos* page = start();
        testing::storeShopTitles(60, 500, QStringLiteral("Kitob %1"));
        NavBarCubit::instance().emitState(NavBarState::shop());
        QPointer<QWidget> shop = page->screens()->page();
        auto* grid = shop->findChild<CardGrid*>();
        QVERIFY(grid);
        QTest::keyClicks(toolbarOf(page)->searchField(), QStringLiteral("Kitob"));
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        const int scrolled = grid->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        const QColor before = shop->palette().color(QPalette::Window);

        QTest::mouseClick(toolbarOf(page)->themeButton(), Qt::LeftButton);
        QTRY_VERIFY(AppSettingsNotifier::instance().isDark());
        QTRY_VERIFY(shop->palette().color(QPalette::Window) != before);

        QCOMPARE(page->screens()->page(), shop.data());
        QCOMPARE(shop->findChild<CardGrid*>(), grid);
        QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
        QCOMPARE(toolbarOf(page)->searchField()->text(), QStringLiteral("Kitob"));
    }

    void onlyQavmirimSwitchOnLeavesTheSettingToItsDialog() {
        MainPageMacos* page = start();
        auto* toggle = onlyQavmirimSwitch(page);
        QVERIFY(toggle && !toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!Preferences::instance().getOnlyQavmirim());
        QVERIFY(!toggle->isChecked());
    }

    void onlyQavmirimSwitchOffStoresTheSettingAndRedraws() {
        MainPageMacos* page = start();
        auto* navigation = &NavBarCubit::instance();
        Preferences::instance().setOnlyQavmirim(true);
        navigation->restate();
        auto* toggle = onlyQavmirimSwitch(page);
        QVERIFY(toggle && toggle->isChecked());
        QSignalSpy redrawn(navigation, &NavBarCubit::stateChanged);

        QTest::mouseClick(toggle, Qt::LeftButton);

        QVERIFY(!Preferences::instance().getOnlyQavmirim());
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(!onlyQavmirimSwitch(page)->isChecked());
    }

    void everyControlIsNamedAndTabFollowsReadingOrder() {
        MainPageMacos* page = start();
        page->setFocus();
        QStringList order;
        QWidget* current = page;
        for (int step = 0; step < 40; ++step) {
            current = current->nextInFocusChain();
            if (current == page)
                break;
            if (!current->isVisible() || current->focusPolicy() == Qt::NoFocus ||
                !page->isAncestorOf(current))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(current)) {
                QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(),
                         qPrintable(current->objectName()));
            }
            if (auto* item = qobject_cast<MenuItem*>(current))
                order << item->label();
        }
        // The left column's entries come in their shown order.
        QStringList shown = entryLabels(page);
        QCOMPARE(order, shown);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
