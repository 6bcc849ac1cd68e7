/*
 * Drives the section's desktop screens end to end through the real app started in an EngineView.
 * Each test function, and each data row, gets a fresh TestPlatform in init. Tests that need books
 * call storeSectionWorks before start(), so the section's strips load them when the app opens. The
 * tests then click, type and tab through the section page, its switch dialog, reading plan and
 * texts page, checking widgets, preferences, window pixels and accessible names. cleanup drops the
 * view first, then drains pending library work, then the platform.
 */
#include "AwaitTask.h"
#include "CountingSqlDatabase.h"
#include "DrainLibrary.h"
#include "SectionFixture.h"
#include "TestPlatform.h"
#include "catalogue/BookListModel.h"
#include "desktop/LeftPageMain.h"
#include "desktop/MainPageMacos.h"
#include "desktop/MenuItem.h"
#include "desktop/ScreensMacos.h"
#include "kit/CardGrid.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/ReadingPlanListItem.h"
#include "kit/ShowAllWidget.h"
#include "kit/Toolbar.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "platform/SqlDatabasePlugin.h"
#include "player/AudioPlayerService.h"
#include "section/BookStrip.h"
#include "section/OurAppsHorizontal.h"
#include "section/QavmirimBannerDesktop.h"
#include "section/QavmirimFull.h"
#include "section/QavmirimPageMacos.h"
#include "section/QavmirimSwitchChoice.h"
#include "section/QavmirimSwitchDialog.h"
#include "section/QavmirimTexts.h"
#include "section/ReadingSystemBannerDesktop.h"
#include "section/ReadingSystemPageDesktop.h"
#include "section/SearchPageQavmirimDesktop.h"
#include "settings/BuildSettings.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/Theme.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

// The section's screens in the main window, offscreen, over a library filled by the test.
class TestSectionPages : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    // Created by start() and reset in cleanup before the platform, so the app's window goes while
    // the platform still exists.
    std::unique_ptr<EngineView> engine_;

    // Starts the app by hand at 1200 by 800 and runs zelvo::main to completion. It waits for
    // preferences to load and returns the top of the window's navigation stack as MainPageMacos,
    // or null when the top is another page.
    MainPageMacos* start() {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        // QTRY_VERIFY returns from the enclosing function on failure, and that return only
        // compiles in a function returning void, hence the lambda inside a function that returns a
        // pointer.
        [&] { QTRY_VERIFY(Preferences::instance().isLoaded()); }();
        return qobject_cast<MainPageMacos*>(app->navigationStack()->top());
    }
    NavigationStack* windowStack() const {
        return qobject_cast<MyApp*>(engine_->root())->navigationStack();
    }
    // Null when the screens show a page other than the section's; returnPressesTheFocusedControl
    // relies on that to see the section left.
    static QavmirimPageMacos* sectionPage(MainPageMacos* main) {
        return qobject_cast<QavmirimPageMacos*>(main->screens()->page());
    }
    // Found by object name anywhere under the main page; null if no such button exists.
    static QAbstractButton* onlyQavmirimSwitch(MainPageMacos* main) {
        return main->findChild<QAbstractButton*>(QStringLiteral("onlyQavmirimSwitch"));
    }
    // Takes the last dialog listed over the root; null when none is open or the last one holds
    // other content.
    QavmirimSwitchDialog* openedSwitchDialog() const {
        const auto dialogs = OverlayDialog::openOver(engine_->root());
        return dialogs.isEmpty() ? nullptr
                                 : qobject_cast<QavmirimSwitchDialog*>(dialogs.last()->content());
    }
    // Five works that several tests rely on. The strips test expects three books and one audiobook
    // from them, so one work stays out of the strips. 213 is the plan's first book, 9 is the only
    // "saodat" match, and 327 keeps a Russian title.
    static void storeSectionWorks() {
        testing::storeWorks({
            {213, QStringLiteral("Иймон калимаси")},
            {9, QStringLiteral("Саодат йўли. 1-жилд")},
            {327, QStringLiteral("Беседы о терпении"), QStringLiteral("book"), 2,
             QStringLiteral("2024-02-01"), QStringLiteral("ru")},
            {501, QStringLiteral("Суҳбатлар"), QStringLiteral("audiobook")},
            {502, QStringLiteral("Бошқа муаллиф"), QStringLiteral("book"), 5},
        });
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no test sees another's platform
    // state.
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The view goes first so nothing in the app still uses the library or platform when they
        // are drained and dropped.
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    // The picture's caption follows the interface: Latin, Cyrillic with "Қ", Russian with "К".
    void bannerPictureNamesTheSectionInTheInterfaceScript() {
        MainPageMacos* main = start();
        QList<QImage> pictures;
        // One Latin-script interface (German), one Uzbek, one Russian, each set before its banner
        // is built.
        for (const char* language : {"de", "uz", "ru"}) {
            Localization::instance().setLocale(
                {QString::fromLatin1(language), QString::fromLatin1(language).toUpper()});
            // Built after setLocale, on the stack, so each pass reads the picture chosen under
            // that locale.
            QavmirimBannerDesktop banner({}, main);
            auto* picture = banner.findChild<QLabel*>(QStringLiteral("qavmirPicture"));
            QVERIFY(picture);
            // qtTrId here resolves in the locale just set, so the name must follow the interface
            // language.
            QCOMPARE(picture->accessibleName(), qtTrId("qavmirim.name"));
            pictures << picture->pixmap().toImage();
        }
        // Restores the start locale so later tests do not inherit Russian.
        Localization::instance().setLocale(Localization::startLocale());
        // All three pairs differ, so each script draws its own caption.
        QVERIFY(pictures.at(0) != pictures.at(1));
        QVERIFY(pictures.at(1) != pictures.at(2));
        QVERIFY(pictures.at(0) != pictures.at(2));
    }

    // Option 1 keeps all books and leaves the mode off; option 2 turns the mode on.
    void switchDialogOptions_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("modeOn");
        QTest::newRow("all books") << 1 << false;
        QTest::newRow("only Qavmirim") << 2 << true;
    }
    void switchDialogOptions() {
        QFETCH(int, option);
        QFETCH(bool, modeOn);
        MainPageMacos* main = start();
        // The preference emits only on a real change, so the spy expects one signal for option 2
        // and none for option 1.
        QSignalSpy redrawn(&Preferences::instance(), &Preferences::onlyQavmirimChanged);
        // Clicking the menu switch opens the choice dialog instead of flipping the preference at
        // once.
        QTest::mouseClick(onlyQavmirimSwitch(main), Qt::LeftButton);
        QavmirimSwitchDialog* dialog = openedSwitchDialog();
        QVERIFY(dialog);
        // On the first opening, option 1 is preselected.
        QVERIFY(dialog->option(1)->isChecked() && !dialog->option(2)->isChecked());

        dialog->option(option)->click();
        // The choice is held in the QavmirimSwitchChoice singleton as soon as it is clicked,
        // before Next applies it.
        QCOMPARE(QavmirimSwitchChoice::instance().selected(), option);
        QVERIFY(dialog->option(option)->isChecked());
        dialog->nextButton()->click();

        // Polled, since the dialog may close only after events are processed.
        QTRY_VERIFY(!openedSwitchDialog());
        QCOMPARE(Preferences::instance().getOnlyQavmirim(), modeOn);
        QCOMPARE(redrawn.count(), modeOn ? 1 : 0);
        QCOMPARE(onlyQavmirimSwitch(main)->isChecked(), modeOn);

        // Off in the menu and on again: the dialog opens with the last choice.
        if (modeOn)
            QTest::mouseClick(onlyQavmirimSwitch(main), Qt::LeftButton);
        // For option 2 the click above turned the mode off directly; for option 1 it never went
        // on.
        QVERIFY(!Preferences::instance().getOnlyQavmirim());
        // Turning it on again reopens the dialog with the remembered option checked.
        QTest::mouseClick(onlyQavmirimSwitch(main), Qt::LeftButton);
        dialog = openedSwitchDialog();
        QVERIFY(dialog && dialog->option(option)->isChecked());
        // Closed any other way, it changes nothing.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!openedSwitchDialog());
        QVERIFY(!Preferences::instance().getOnlyQavmirim());
    }

    void sectionPageFillsItsStripsAndSearchShowsTheGrid() {
        storeSectionWorks();
        MainPageMacos* main = start();
        QavmirimPageMacos* page = sectionPage(main);
        QVERIFY(page);
        // Strips load asynchronously, so the row counts are read only once their progress
        // indicators are gone.
        QTRY_VERIFY(!page->booksStrip()->showsProgress());
        QCOMPARE(page->booksStrip()->model()->rowCount(), 3);
        QTRY_VERIFY(!page->audiobooksStrip()->showsProgress());
        QCOMPARE(page->audiobooksStrip()->model()->rowCount(), 1);

        // Typing shows the grid of matches, Latin finding Cyrillic.
        QLineEdit* field = page->toolbar()->searchField();
        // Lower-case Latin "saodat" matches only the Cyrillic title of work 9, hence one row in
        // the grid.
        QTest::keyClicks(field, QStringLiteral("saodat"));
        QTRY_VERIFY(page->showsSearch());
        QTRY_COMPARE(page->searchPage()->model()->rowCount(), 1);
        // Four columns at the 1200-pixel window width set in start().
        QCOMPARE(page->searchPage()->grid()->columns(), 4);

        // A library change brings the strips back, though the field still holds the text.
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        std::optional<Items> record = testing::await(dao->getBook(213));
        QVERIFY(record);
        // Re-inserting an unchanged record still counts as a library change. The page leaves the
        // search view while the field keeps "saodat".
        testing::await(DbSingleton::instance().insertItem(*record));
        QTRY_VERIFY(!page->showsSearch());
        QCOMPARE(field->text(), QStringLiteral("saodat"));
    }

    void aLongStripScrollsByTheLooksBar_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // A strip longer than the page, and the page itself, scroll by bars in the look: a handle
    // of the look's text colour with what lies under the bar showing beside it, as the card
    // grids' bars.
    void aLongStripScrollsByTheLooksBar() {
        QFETCH(bool, dark);
        QList<testing::Work> works;
        // Sixteen works, so the book strip is wider than the page and shows its horizontal bar.
        for (qint64 id = 1; id <= 16; ++id)
            works.append({id, QStringLiteral("Китоб %1").arg(id)});
        testing::storeWorks(works);
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        // The theme is stored before start() so the app opens in that look.
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
        MainPageMacos* main = start();
        QavmirimPageMacos* page = sectionPage(main);
        QTRY_VERIFY(!page->booksStrip()->showsProgress());
        // Waits until the look's palette is applied, so the grab shows its colours.
        QTRY_COMPARE(main->palette().color(QPalette::Window),
                     (dark ? Theme::darkTheme() : Theme::light()).pageBackground);
        QScrollBar* stripBar = page->booksStrip()->view()->horizontalScrollBar();
        QTRY_VERIFY(stripBar->isVisible());
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("qavmirimScroll"));
        QScrollBar* pageBar = scroll->verticalScrollBar();
        QVERIFY(pageBar->isVisible());
        // Zero margins bring the strip fully into view before the single grab below.
        scroll->ensureWidgetVisible(page->booksStrip(), 0, 0);
        // One grab of the whole window; every pixel check reads from it.
        const QImage window = engine_->grab().toImage();
        // Maps a widget's rectangle into window coordinates to index the grab.
        const auto onWindow = [&](QWidget* widget) {
            return QRect(widget->mapTo(engine_.get(), QPoint()), widget->size());
        };
        const QColor text = Look::current().textDark;
        // The handle is the text colour, faded over what lies under it.
        const auto isHandle = [&](const QColor& drawn, const QColor& under) {
            // The handle is drawn at 90 of 255 opacity over what lies behind. For example, text 0
            // over 255 gives (0 + 255·165)/255 = 165. The weights sum to 255, and a difference of
            // up to 2 absorbs rounding.
            const auto blended = [](int handle, int behind) {
                return (handle * 90 + behind * 165) / 255;
            };
            return qAbs(drawn.red() - blended(text.red(), under.red())) <= 2 &&
                   qAbs(drawn.green() - blended(text.green(), under.green())) <= 2 &&
                   qAbs(drawn.blue() - blended(text.blue(), under.blue())) <= 2;
        };

        // The strip stands at its start: the handle at the left, what lies under the strip past
        // it.
        const QRect strip = onWindow(stripBar);
        // The pixel just above the bar's right end stands for what lies under the bar.
        QColor under = window.pixelColor(strip.right(), strip.top() - 1);
        // At the strip's start, the bar's 20 rightmost columns on its middle row show only what
        // lies under it, no handle or track.
        for (int x = strip.right(); x > strip.right() - 20; --x)
            QCOMPARE(window.pixelColor(x, strip.center().y()), under);
        // Ten pixels in from the left edge, the handle must be drawn.
        QVERIFY(isHandle(window.pixelColor(strip.left() + 10, strip.center().y()), under));

        // The page's bar keeps its place and width; its handle is as slim as the lists'.
        const QRect pageRect = onWindow(pageBar);
        // Estimates the handle's top as value over (maximum + pageStep) of the bar's height, then
        // goes 20 pixels into it. For example, height 800, value 200, maximum 600 and page step
        // 400 give 160 + 20 = 180 below the top. qMax avoids dividing by zero.
        const int y = pageRect.top() +
                      pageRect.height() * pageBar->value() /
                          qMax(1, pageBar->maximum() + pageBar->pageStep()) +
                      20;
        // Beside the slim handle, and past it, the bar shows what lies under it.
        under = window.pixelColor(pageRect.right(), y);
        // The left edge matches the right edge, so the handle is narrower than the bar and leaves
        // its edges clear.
        QCOMPARE(window.pixelColor(pageRect.left(), y), under);
        QVERIFY(isHandle(window.pixelColor(pageRect.center().x(), y), under));
        // The row above the bar's bottom edge shows no handle.
        QCOMPARE(window.pixelColor(pageRect.center().x(), pageRect.bottom() - 1), under);
    }

    void showAllAndTheAppsStripOpenTheirPages() {
        storeSectionWorks();
        MainPageMacos* main = start();
        QavmirimPageMacos* page = sectionPage(main);
        // Show all pushes a page onto the right pane, making two; popping returns to the section.
        page->booksShowAll()->link()->click();
        QCOMPARE(main->rightPane()->count(), 2);
        main->rightPane()->pop();

        auto* apps = page->findChild<OurAppsHorizontal*>();
        // Each of the three app tiles is clicked once.
        QVERIFY(apps && apps->tiles().size() == 3);
        for (QPushButton* tile : apps->tiles())
            tile->click();
        // The fake browser records the URLs it opens; the first tile's URL is the app download
        // page.
        QTRY_COMPARE(platform_->browser->opened.size(), 3);
        QCOMPARE(platform_->browser->opened.first(), QUrl(BuildSettings::appDownloadPage()));
    }

    void keyboardReachesEveryControlAndOpensCards() {
        storeSectionWorks();
        MainPageMacos* main = start();
        QavmirimPageMacos* page = sectionPage(main);
        QTRY_VERIFY(!page->booksStrip()->showsProgress());
        page->toolbar()->searchField()->setFocus();
        QList<QWidget*> reached;
        QWidget* const start = page->toolbar()->searchField();
        QWidget* current = start;
        // Once round the window's chain (non-focusable widgets in it too).
        for (int step = 0; step < 1000 && current->nextInFocusChain() != start; ++step) {
            current = current->nextInFocusChain();
            // Only visible, focusable widgets inside the section page count as reached.
            if (!current->isVisible() || current->focusPolicy() == Qt::NoFocus ||
                !page->isAncestorOf(current))
                continue;
            reached << current;
            // Every reached control needs an accessible name; its class name is printed on
            // failure.
            QVERIFY2(
                !QAccessible::queryAccessibleInterface(current)->text(QAccessible::Name).isEmpty(),
                current->metaObject()->className());
        }
        // The banner's link, the plan banner and both strip views must each be somewhere in the
        // chain.
        for (QWidget* control : {static_cast<QWidget*>(page->banner()->moreLink()),
                                 static_cast<QWidget*>(page->readingBanner()),
                                 static_cast<QWidget*>(page->booksStrip()->view()),
                                 static_cast<QWidget*>(page->audiobooksStrip()->view())})
            QVERIFY2(reached.contains(control), control->metaObject()->className());
        // Each card is named for a screen reader.
        const QModelIndex first = page->booksStrip()->model()->index(0, 0);
        // Cards carry their screen-reader text through AccessibleTextRole of the strip's model.
        QVERIFY(!first.data(Qt::AccessibleTextRole).toString().isEmpty());

        CardStripView* strip = page->booksStrip()->view();
        strip->setFocus();
        strip->setCurrentIndex(first);
        // Return on the current card opens exactly one overlay dialog over the page.
        QTest::keyClick(strip, Qt::Key_Return);
        QCOMPARE(OverlayDialog::openOver(page).size(), 1);
    }

    // Tab alone goes round every control of a section page and the window's menu and toolbar,
    // each named for a screen reader and showing that it has the focus; a scrolling area is a
    // stop of its own only where no control in it scrolls it.
    void tabGoesRoundASectionPageShowingTheFocus_data() {
        // "start" stays on the section page, "plan" opens the reading plan in the right pane, and
        // "texts" opens the texts page on the window's stack.
        QTest::addColumn<QString>("page");
        QTest::newRow("start page") << "start";
        QTest::newRow("reading plan") << "plan";
        QTest::newRow("texts") << "texts";
    }
    void tabGoesRoundASectionPageShowingTheFocus() {
        QFETCH(QString, page);
        storeSectionWorks();
        MainPageMacos* main = start();
        QavmirimPageMacos* home = sectionPage(main);
        QTRY_VERIFY(!home->booksStrip()->showsProgress());
        if (page == QLatin1String("plan"))
            home->readingBanner()->click();
        else if (page == QLatin1String("texts"))
            home->banner()->moreLink()->click();
        QWidget* shown =
            page == QLatin1String("texts") ? windowStack()->top() : main->rightPane()->top();
        // The tour starts at the menu's switch, except on the texts page, which covers the main
        // page and starts at its own search field.
        auto* first = main->findChild<QWidget*>(QStringLiteral("onlyQavmirimSwitch"));
        if (auto* texts = qobject_cast<QavmirimFull*>(shown)) {
            // Waits for the texts page to list its 12 titles before tabbing.
            QTRY_COMPARE(texts->titles()->count(), 12);
            first = texts->searchField();
        }
        // Tab focus reason, so controls draw focus as they do for the keyboard.
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        // Follows Tab until focus comes back to a stop already visited; more than 200 stops or a
        // null focus widget fails.
        for (QWidget* focused = first; !stops.contains(focused);
             focused = QApplication::focusWidget()) {
            QVERIFY(focused && stops.size() < 200);
            stops << focused;
            const QString name =
                QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(focused->objectName()));
            // Grabs with and without focus must differ, proving each stop shows it has the focus.
            // Focus is restored before Tab so Tab moves on from this stop.
            const QImage withFocus = focused->grab().toImage();
            focused->clearFocus();
            const QImage without = focused->grab().toImage();
            focused->setFocus(Qt::TabFocusReason);
            QVERIFY2(withFocus != without, qPrintable(name));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(stops.first(), first);
        // At least one stop lies inside the page shown, not only in the menu and toolbar.
        QVERIFY(std::any_of(stops.begin(), stops.end(),
                            [shown](QWidget* stop) { return shown->isAncestorOf(stop); }));
        // Escape from inside the plan, a page of the right pane, goes back to the start page.
        if (page == QLatin1String("plan")) {
            // The first stop inside the plan; one exists, as checked just above.
            QWidget* inside = *std::find_if(stops.begin(), stops.end(), [shown](QWidget* stop) {
                return shown->isAncestorOf(stop);
            });
            inside->setFocus(Qt::TabFocusReason);
            QTest::keyClick(inside, Qt::Key_Escape);
            // Escape pops the plan and returns the right pane to the screens, with the same
            // section page object still there.
            QCOMPARE(main->rightPane()->top(), main->screens());
            QCOMPARE(sectionPage(main), home);
        }
    }

    // Return presses the focused control of a page, as Space does: the plan banner, the link to
    // the texts, a menu entry.
    void returnPressesTheFocusedControl() {
        storeSectionWorks();
        MainPageMacos* main = start();
        QavmirimPageMacos* home = sectionPage(main);
        QTRY_VERIFY(!home->booksStrip()->showsProgress());
        home->readingBanner()->setFocus(Qt::TabFocusReason);
        // Return on the focused plan banner opens the plan in the right pane.
        QTest::keyClick(home->readingBanner(), Qt::Key_Return);
        QVERIFY(qobject_cast<ReadingSystemPageDesktop*>(main->rightPane()->top()));
        main->rightPane()->pop();

        home->banner()->moreLink()->setFocus(Qt::TabFocusReason);
        // The keypad Enter key works on the link just as Return does.
        QTest::keyClick(home->banner()->moreLink(), Qt::Key_Enter);
        auto* texts = qobject_cast<QavmirimFull*>(windowStack()->top());
        QVERIFY(texts);
        texts->backButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(texts->backButton(), Qt::Key_Return);
        QCOMPARE(windowStack()->top(), main);

        // The second menu entry in findChildren order; pressing it leaves the section page.
        auto* books = main->findChildren<MenuItem*>().at(1);
        books->setFocus(Qt::TabFocusReason);
        QTest::keyClick(books, Qt::Key_Return);
        // Polled, since the screens may switch pages only after events are processed.
        QTRY_VERIFY(!sectionPage(main));
    }

    void fullTextPageNarrowsAndGoesBack() {
        MainPageMacos* main = start();
        QavmirimPageMacos* page = sectionPage(main);
        page->banner()->moreLink()->click();
        auto* full = qobject_cast<QavmirimFull*>(windowStack()->top());
        QVERIFY(full);
        // The texts page lists 12 titles, selects the first and shows its text.
        QTRY_COMPARE(full->titles()->count(), 12);
        QCOMPARE(full->titles()->currentRow(), 0);
        QVERIFY(!full->shownText()->text().isEmpty());

        // Selecting row 3 moves the texts' selection to 3 and shows that title, or an empty string
        // when it has none.
        full->titles()->setCurrentRow(3);
        QCOMPARE(full->texts()->selected(), 3);
        QCOMPARE(full->shownTitle()->text(),
                 full->texts()->texts()->at(3).title.value_or(QString()));

        // "kitob" narrows the list to some titles but not all, and the selection returns to the
        // first row.
        QTest::keyClicks(full->searchField(), QStringLiteral("kitob"));
        QTRY_VERIFY(full->titles()->count() < 12);
        QVERIFY(full->titles()->count() > 0);
        QCOMPARE(full->titles()->currentRow(), 0);
        // Clearing the field brings back all 12 titles.
        full->searchField()->clear();
        QTRY_COMPARE(full->titles()->count(), 12);

        QTest::mouseClick(full->backButton(), Qt::LeftButton);
        QCOMPARE(windowStack()->top(), main);
    }

    // A chapter that starts (the player goes on by itself) leaves the start page as it is: its
    // search text, what the search found, and its database unread.
    void chapterStartKeepsTheStartPageAndItsSearch() {
        // The platform restarts before the counting database is registered, so the app opens its
        // database through that plugin and every statement is recorded.
        platform_->restart();
        auto counting =
            std::make_unique<testing::CountingSqlDatabase>(platform_->databasesFolder());
        // A raw pointer is kept before ownership moves into the registry, to read the count later.
        testing::CountingSqlDatabase* sql = counting.get();
        platform_->registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(counting));
        storeSectionWorks();
        MainPageMacos* main = start();
        // QPointer reads null if the page is deleted, instead of dangling.
        QPointer<QavmirimPageMacos> home = sectionPage(main);
        QVERIFY(home);
        QLineEdit* search = home->findChild<Toolbar*>()->searchField();
        QTest::keyClicks(search, QStringLiteral("kun"));
        QTRY_VERIFY(home->showsSearch());
        // Pending library work from loading and searching finishes before the baseline is taken.
        testing::drainLibrary();
        QSignalSpy shown(home, &QavmirimPageMacos::stateShown);
        const qsizetype statementsBefore = sql->statements.size();

        // The signal is emitted directly, as the player does when it moves on to a chapter.
        Q_EMIT AudioPlayerService::instance().chapterStarted();
        // Lets queued reactions to the signal run before the checks.
        QCoreApplication::processEvents();
        testing::drainLibrary();

        QCOMPARE(sectionPage(main), home.data());
        QCOMPARE(home->findChild<Toolbar*>()->searchField()->text(), QStringLiteral("kun"));
        QVERIFY(home->showsSearch());
        // The page neither redraws its state nor reads the database in reaction to the signal.
        QCOMPARE(shown.count(), 0);
        QCOMPARE(sql->statements.size(), statementsBefore);
    }

    void readingPlanTicksFollowTheLibrary() {
        storeSectionWorks();
        MainPageMacos* main = start();
        sectionPage(main)->readingBanner()->click();
        auto* plan = qobject_cast<ReadingSystemPageDesktop*>(main->rightPane()->top());
        QVERIFY(plan);
        // The plan's six headings and 106 rows do not depend on the library; its first book is
        // 213.
        QCOMPARE(plan->headings().size(), 6);
        QCOMPARE(plan->bookRows().size(), 106);
        QCOMPARE(plan->bookRows().first()->book().id, 213);
        QSignalSpy shown(plan, &ReadingSystemPageDesktop::recordsShown);
        // Records arrive asynchronously from the library, so the first row is polled until it has
        // one.
        QTRY_VERIFY(plan->bookRows().first()->record().has_value());
        ReadingPlanListItem* stored = plan->bookRows().first();
        QVERIFY(!stored->readBox()->isChecked());

        // A book not in the catalogue: its plan title, no tick, a tap does nothing.
        ReadingPlanListItem* missing = plan->bookRows().at(1);
        // The second plan book is not in the stored works, so its row has no record.
        QVERIFY(!missing->record());
        QTest::mouseClick(missing, Qt::LeftButton);
        QCOMPARE(OverlayDialog::openOver(plan).size(), 0);

        // Marked read elsewhere (the reader's end-of-book question): the box follows.
        Items read = *stored->record();
        read.read = true;
        testing::await(DbSingleton::instance().insertItem(read));
        QTRY_VERIFY(stored->readBox()->isChecked());
        // The row's accessible name ends with the read mark in the interface language.
        QVERIFY(stored->accessibleName().endsWith(qtTrId("qavmirim.read_mark")));

        // Tapping a row that has a record opens one dialog.
        QTest::mouseClick(stored, Qt::LeftButton);
        QCOMPARE(OverlayDialog::openOver(plan).size(), 1);
    }

    void readingPlanTitlesFollowTheInterfaceScript() {
        storeSectionWorks();
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        // A Latin-script interface is stored before start() so the plan opens in it.
        QVERIFY(
            testing::await(store->setAndWait(QStringLiteral("locale"), QStringLiteral("de_DE"))));
        MainPageMacos* main = start();
        sectionPage(main)->readingBanner()->click();
        auto* plan = qobject_cast<ReadingSystemPageDesktop*>(main->rightPane()->top());
        QVERIFY(plan);
        ReadingPlanListItem* russian = nullptr;
        for (ReadingPlanListItem* row : plan->bookRows()) {
            if (row->book().id == 327)
                russian = row;
        }
        QVERIFY(russian);
        QTRY_VERIFY(russian->record().has_value());
        // The Russian title stays in Cyrillic, while the Uzbek title of work 213 is shown in Latin
        // script.
        QCOMPARE(russian->titleText(), QStringLiteral("Беседы о терпении"));
        QCOMPARE(plan->bookRows().first()->titleText(), QStringLiteral("Iymon kalimasi"));
    }
};

QTEST_MAIN(TestSectionPages)
#include "tst_section_pages.moc"
