/*
 * Drives the compact pages on a NavigationStack over a TestPlatform, with a fixed catalogue of
 * seven titles written into the local library before each test. FeatureScreens is replaced by
 * RecordingScreens, so rows that would open sign-in, details, a reader or a player only append a
 * line to calls_, which tests compare. Tests build pages, push them or make them the stack's root,
 * act through clicks, keys and scroll bars, and wait with QTRY for library reads to land. cleanup
 * deletes the stack and pending deferred deletions before it drains the library and drops the
 * platform.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "TestPlatform.h"
#include "base/ErrorReporter.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/BookListModel.h"
#include "catalogue/BookPreview.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/SearchProviders.h"
#include "compact/AllBooksPage.h"
#include "compact/AudioPlayerPage.h"
#include "compact/AudiobooksPage.h"
#include "compact/AuthorsListPage.h"
#include "compact/BookDeleteBottomSheet.h"
#include "compact/BookItemVertical.h"
#include "compact/BooksPage.h"
#include "compact/CompactBottomBar.h"
#include "compact/CompactListPage.h"
#include "compact/LifecycleEventHandler.h"
#include "compact/ListArea.h"
#include "compact/MainPage.h"
#include "compact/MyListTitleBar.h"
#include "compact/ProfilePage.h"
#include "compact/ReadingSystemPage.h"
#include "compact/SearchPage.h"
#include "compact/ShopPage.h"
#include "compact/TitleList.h"
#include "downloads/BookFileExtensions.h"
#include "downloads/PathHelper.h"
#include "kit/FeatureScreens.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/ToggleSwitch.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"
#include "records/AudiosModel.h"
#include "records/BookConfig.h"
#include "records/Contents.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zelvo;

namespace {

// One title as the tests write it; store splits its fields between an Items row and a Contents
// row, purchased is 0 or 1 and the price may be empty.
struct Title {
    qint64 id;
    QString name;
    QString mtype;
    qint64 purchased;
    QString price;
    QString updated;
};

// Books and audiobooks, bought and not, whose names and dates give different orders.
const QList<Title>& catalogue() {
    // Titles 1 to 3 are unbought books, title 3 without a price; 4 and 5 are bought books; 6 and 7
    // are bought audiobooks.
    static const QList<Title> all{
        {1, QStringLiteral("Бахор"), "book", 0, "15000", "2024-01-03"},
        {2, QStringLiteral("Алла"), "book", 0, "9000", "2024-01-01"},
        {3, QStringLiteral("Ватан"), "book", 0, "", "2024-01-02"},
        {4, QStringLiteral("Гулшан"), "book", 1, "20000", "2024-01-04"},
        {5, QStringLiteral("Дарё"), "book", 1, "12000", "2024-01-05"},
        {6, QStringLiteral("Ер"), "audiobook", 1, "7000", "2024-01-06"},
        {7, QStringLiteral("Жаннат"), "audiobook", 1, "8000", "2024-01-07"},
    };
    return all;
}

// Copies only id, name, purchased and price; the kind and update text reach the library through
// store's Contents rows, and tests that need the kind on the item set it themselves.
Items itemOf(const Title& title) {
    Items row;
    row.id = title.id;
    row.title = title.name;
    row.purchased = title.purchased;
    row.pricesum = title.price;
    return row;
}

// Writes one Items row and one Contents row per title, all in the uz language with one author.
// Tests call it again with changed copies of stored ids to change titles already in the library.
void store(const QList<Title>& titles) {
    BooksDao* dao = testing::await(DbSingleton::instance().getDb());
    QList<Items> rows;
    QList<Contents> descriptive;
    for (const Title& title : titles) {
        rows << itemOf(title);
        Contents content;
        content.id = title.id;
        content.title = title.name;
        content.mtype = title.mtype;
        content.lang = QStringLiteral("uz");
        content.author = QStringLiteral("Муаллиф");
        content.updated = title.updated;
        descriptive << content;
    }
    testing::await(dao->insertList(rows));
    testing::await(dao->insertListContents(descriptive));
}

// Enough titles of one kind to scroll a phone's list well past its header.
QList<Title> manyTitles(QString mtype, qint64 purchased) {
    QList<Title> titles;
    // Twenty titles, ids 100 to 119, of one kind and purchase state, sharing one price and one
    // update text, enough rows to scroll.
    for (qint64 id = 100; id < 120; ++id)
        titles << Title{id,     QStringLiteral("Китоб %1").arg(id), mtype, purchased,
                        "1000", QStringLiteral("2023-01-01")};
    return titles;
}

// A title without an id shows as -1.
QList<qint64> idsOf(const QList<Items>& titles) {
    QList<qint64> ids;
    for (const Items& item : titles)
        ids << item.id.value_or(-1);
    return ids;
}

QList<qint64> idsOf(const BookListModel* model) {
    QList<qint64> ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->itemAt(row).id.value_or(-1);
    return ids;
}

// The screens the compact rows open, recorded instead of shown.
class RecordingScreens : public FeatureScreens {
public:
    // Refers to the test's calls_ list, which outlives the screens because the test object that
    // installs them owns it.
    QStringList& calls;
    explicit RecordingScreens(QStringList& record) : calls(record) {}
    // The continuation passed with sign-in is dropped, so nothing runs after a sign-in here.
    void showSignIn(QWidget*, std::function<void()>) override { calls << "sign-in"; }
    void showAccountMenu(QWidget*) override { calls << "account"; }
    void showDetails(QWidget*, NavigationStack&, const Items& item) override {
        calls << QStringLiteral("details %1").arg(item.id.value_or(-1));
    }
    void openReader(NavigationStack&, const Items&) override { calls << "reader"; }
    void openPlayer(NavigationStack&, const Items& item) override {
        calls << QStringLiteral("player %1").arg(item.id.value_or(-1));
    }
    // No show-all page is made, and no mini player is laid over any container.
    QWidget* allTitlesPage(Pages, NavigationStack&, QWidget*) override { return nullptr; }
    void layMiniPlayerOver(StyledContainer*, NavigationStack&) override {}
};

void clickRowPart(TitleList* list, int row, QPoint inRow) {
    // visualRect is in viewport coordinates, so inRow is an offset from the row's top-left corner
    // there.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.topLeft() + inRow);
}

void clickCheckBox(TitleList* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // Clicks the centre of the check box that BookItemVertical places within the row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      BookItemVertical::checkBoxRect(rect).center());
}

} // namespace

class TestCompactPages : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    QStringList calls_;
    std::unique_ptr<NavigationStack> stack_;

    // Pushes onto the shared stack and hands back the same pointer typed as the page, so a test
    // can push and keep it in one line.
    template <class Page> Page* pushed(Page* page) {
        stack_->push(page);
        return page;
    }

private Q_SLOTS:
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        // Preferences are ready before the catalogue is stored and any page is built; tests that
        // need a signed-in state set a token themselves.
        testing::await(Preferences::instance().init());
        store(catalogue());
        calls_.clear();
        // Installed before any page is made, so every row action in a test lands in the recording
        // screens.
        FeatureScreens::provide(std::make_unique<RecordingScreens>(calls_));
        stack_ = std::make_unique<NavigationStack>();
        // Phone-sized at 390 by 844, and not shown until a test calls show().
        stack_->resize(390, 844);
    }
    void cleanup() {
        stack_.reset();
        // Pages the stack let go of may be queued for deferred deletion; they are deleted here,
        // before the library is drained and the platform goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing::drainLibrary();
        platform_.reset();
    }

    // An entry's page is made when the entry changes, not when it is chosen again or the
    // catalogue synchronises; entries the bar does not have show an empty body.
    void entryPageMadeOnlyWhenTheEntryChanges() {
        NavBarCubit& navigation = NavBarCubit::instance();
        // The state is set before MainPage is made, so its first body is the books page and entry
        // 1 is selected.
        navigation.emitState(NavBarState::books());
        auto* main = new MainPage(*stack_);
        stack_->setRoot(main);
        stack_->show();
        QPointer<QWidget> books = main->body();
        QVERIFY(qobject_cast<BooksPage*>(books));
        QCOMPARE(main->bottomBar()->selected(), 1);

        // Choosing the same entry, emitting the same state and a full synchronisation must all
        // keep the very same body widget.
        main->bottomBar()->entry(1)->click();
        navigation.emitState(NavBarState::books());
        NetworkBloc::instance().getAll();
        QTRY_VERIFY(!NetworkBloc::instance().isSynchronising());
        QCOMPARE(main->body(), books.data());

        main->bottomBar()->entry(3)->click();
        QCOMPARE(navigation.state(), NavBarState::shop());
        QVERIFY(qobject_cast<ShopPage*>(main->body()));
        // The replaced books page is not deleted at once; once posted deletions run, its QPointer
        // is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!books);

        // The authors state has no bar entry, so no body shows and no entry is selected (-1).
        navigation.emitState(NavBarState::authors());
        QVERIFY(!main->body());
        QCOMPARE(main->bottomBar()->selected(), -1);
        main->bottomBar()->entry(4)->click();
        QVERIFY(qobject_cast<ProfilePage*>(main->body()));
    }

    // Every sign-in shows a new main page; the old page's lifecycle observer goes with it.
    void lifecycleObserverEndsWithItsPage() {
        // Each live MainPage holds one listener on the platform's focus source for its lifecycle
        // handler.
        const int before = platform_->focus->listenerCount();
        stack_->setRoot(new MainPage(*stack_));
        QCOMPARE(platform_->focus->listenerCount(), before + 1);
        stack_->setRoot(new MainPage(*stack_));
        // The first page, replaced by setRoot, is deleted here; its listener must go with it,
        // leaving the count one above the start and a single handler under the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(platform_->focus->listenerCount(), before + 1);
        QCOMPARE(stack_->findChildren<LifecycleEventHandler*>().size(), 1);
    }

    void bottomBarMovesWithArrowKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
        // From entry 0, Left goes round to the last entry, 4; End jumps to 4 from any entry.
        QTest::newRow("left wraps") << 0 << int(Qt::Key_Left) << 4;
        QTest::newRow("end") << 2 << int(Qt::Key_End) << 4;
    }
    void bottomBarMovesWithArrowKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        NavBarCubit& navigation = NavBarCubit::instance();
        // Listed in bar order, so entries[i] is the state of entry(i).
        const NavBarState entries[] = {NavBarState::home(), NavBarState::books(),
                                       NavBarState::audiobooks(), NavBarState::shop(),
                                       NavBarState::profile()};
        navigation.emitState(entries[from]);
        auto* main = new MainPage(*stack_);
        stack_->setRoot(main);
        stack_->show();
        QToolButton* selected = main->bottomBar()->entry(from);
        // The selected entry must take the focus, which lets it receive the key press.
        QCOMPARE(selected->focusPolicy(), Qt::StrongFocus);
        QTest::keyClick(selected, Qt::Key(key));
        QCOMPARE(navigation.state(), entries[to]);
        QVERIFY(main->bottomBar()->entry(to)->isChecked());
        // Each entry's accessible name is its visible text.
        QCOMPARE(main->bottomBar()->entry(to)->accessibleName(),
                 main->bottomBar()->entry(to)->text());
    }

    // With every book and audiobook bought, the two strips say so; the series strips show
    // nothing.
    void shopStripsSayWhenAllIsBought() {
        // Every title is marked bought and written again over the catalogue stored by init.
        QList<Title> bought = catalogue();
        for (Title& title : bought)
            title.purchased = 1;
        store(bought);
        auto* shop = new ShopPage(*stack_, nullptr);
        stack_->setRoot(shop);
        stack_->show();
        const QList<ListArea*> areas = shop->findChildren<ListArea*>();
        // The shop has four strips, and all of them must reach the empty state once their reads
        // answer.
        QCOMPARE(areas.size(), 4);
        for (ListArea* area : areas)
            QTRY_COMPARE(area->shown(), ListArea::empty);
        const auto textOf = [](ListArea* area) {
            return static_cast<QLabel*>(area->currentWidget())->text();
        };
        QCOMPARE(textOf(areas[0]), qtTrId("shop.buyed_all_books"));
        QCOMPARE(textOf(areas[1]), qtTrId("shop.buyed_all_audiobooks"));
        // The third strip shows no text when empty.
        QCOMPARE(textOf(areas[2]), QString());
    }

    // Ticks made on the rows survive the list being read again (with the title's new price),
    // and a title bought meanwhile leaves the selection; bought titles have no check box.
    void ticksAcrossARequeryAndAPurchase() {
        auto* page = pushed(AllBooksPage::page(Pages::allBooks, *stack_));
        stack_->show();
        // Only titles 1 to 3 are unbought, so the all-books page lists three.
        QTRY_COMPARE(idsOf(page->titles()).size(), 3);
        QVERIFY(page->purchaseBar()->isHidden());
        // The check boxes and the purchase bar show only once the selection is opened.
        page->selection()->toogleOpened();
        QVERIFY(page->purchaseBar()->isVisible());
        QCOMPARE(page->shownTotal(), QStringLiteral("0 ") + qtTrId("btsheet.sum"));

        const QList<qint64> shown = idsOf(page->titles());
        // Ticks the rows in shown order, 1, 3, 2: 15000 + 0 (title 3 has no price) + 9000 = 24000.
        for (int row = 0; row < 3; ++row)
            clickCheckBox(page->list(), row);
        QCOMPARE(page->selection()->totalPrice(), 24000);
        QCOMPARE(page->shownTotal(), QStringLiteral("24000 ") + qtTrId("btsheet.sum"));
        const QModelIndex first = page->list()->model()->index(0, 0);
        // A ticked row reports Qt::Checked and ends its accessible text with the selected text.
        QCOMPARE(page->list()->model()->data(first, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(page->list()
                    ->model()
                    ->data(first, Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(qtTrId("compact.selected")));

        Title dearer = catalogue()[1];
        dearer.price = QStringLiteral("10 000");
        Title sold = catalogue()[0];
        sold.purchased = 1;
        // Title 2 now costs 10 000 and title 1 is bought: the list shrinks to two rows and the
        // total becomes 0 + 10000 = 10000, the digit group being read as one number.
        store({dearer, sold});
        QTRY_COMPARE(idsOf(page->titles()).size(), 2);
        QTRY_COMPARE(page->selection()->totalPrice(), 10000);
        // Still in the order they were ticked: the rows showed newest first.
        QCOMPARE(shown, (QList<qint64>{1, 3, 2}));
        // Title 1 left the selection; 3 and 2 keep the order in which they were ticked.
        QCOMPARE(page->selection()->selectedIds(), (QList<qint64>{3, 2}));

        // A separate row delegate sharing the page's selection: bought title 4 gets no check box,
        // unbought title 2 does.
        BookItemVertical rows(CardStyle::current());
        rows.setSelection(page->selection());
        QVERIFY(!rows.showsCheckBox(itemOf(catalogue()[3])));
        QVERIFY(rows.showsCheckBox(itemOf(catalogue()[1])));
    }

    void keyboardTicksWithSpace() {
        auto* page = pushed(AllBooksPage::page(Pages::allBooks, *stack_));
        stack_->show();
        QTRY_COMPARE(page->titles()->rowCount(), 3);
        page->selection()->toogleOpened();
        page->list()->setFocus();
        // Row 1 is made current so that the key presses act on it.
        page->list()->setCurrentIndex(page->list()->model()->index(1, 0));
        QTest::keyClick(page->list(), Qt::Key_Space);
        QCOMPARE(page->selection()->selected().size(), 1);
        QTest::keyClick(page->list(), Qt::Key_Space);
        QVERIFY(page->selection()->selected().isEmpty());
        // Return opens the current row's details through the recording screens instead of ticking
        // it.
        QTest::keyClick(page->list(), Qt::Key_Return);
        QCOMPARE(calls_.size(), 1);
        QVERIFY(calls_.first().startsWith(QStringLiteral("details")));
        // Escape pops the page; it is deleted with the posted deletions, leaving the stack empty.
        QTest::keyClick(page, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(stack_->count(), 0);
    }

    // Signed out, the buy button reaches the sign-in and keeps the selection; signed in, an
    // empty selection still opens the purchase page.
    void buyingSignedOutAndWithNothingTicked() {
        auto* page = pushed(AllBooksPage::page(Pages::allBooks, *stack_));
        stack_->show();
        QTRY_COMPARE(page->titles()->rowCount(), 3);
        page->selection()->toogleOpened();
        clickCheckBox(page->list(), 0);
        // No token is set yet, so the buy button only asks for sign-in, keeps the one tick and
        // opens no browser.
        page->buyButton()->click();
        QCOMPARE(calls_, QStringList{"sign-in"});
        QCOMPARE(page->selection()->selected().size(), 1);
        QVERIFY(platform_->browser->opened.isEmpty());

        // With a token stored, the second click on row 0 unticks it, so the purchase goes ahead
        // with nothing selected.
        testing::await(Preferences::instance().setToken(QStringLiteral("tok&en")));
        clickCheckBox(page->list(), 0);
        QVERIFY(page->selection()->selected().isEmpty());
        page->buyButton()->click();
        QTRY_COMPARE(platform_->browser->opened.size(), 1);
        // The & in the token is encoded, so the URL still ends with an empty ids item followed by
        // format.
        QVERIFY(platform_->browser->opened.first()
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("&ids=&format=html")));
    }

    // A browser that opens nothing gives the notice, which never shows the sign-in token.
    void refusedBrowserNamesThePageWithoutTheToken() {
        testing::await(Preferences::instance().setToken(QStringLiteral("secret-token")));
        // The fake browser reports that it opened nothing, which must raise exactly one notice.
        platform_->browser->refuses = true;
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        auto* page = pushed(AllBooksPage::page(Pages::allBooks, *stack_));
        page->selection()->toogleOpened();
        page->buyButton()->click();
        QTRY_COMPARE(notices.size(), 1);
        // The notice's first argument is its text: it starts with the not-opened message and names
        // the purchase page's path, but never holds the token set above.
        const QString notice = notices.first().first().toString();
        QVERIFY(notice.startsWith(qtTrId("toast.browser_not_opened")));
        QVERIFY(notice.contains(QStringLiteral("/newapi/order/buymedias")));
        QVERIFY(!notice.contains(QStringLiteral("secret-token")));
    }

    // The order chosen on the show-all page's sheet is the shop strip's and the discounted
    // page's, and the next run's.
    void sortSheetOrderReachesTheOtherListsAndARestart() {
        // Title 3 gets a price, and titles 1 and 3 both get an old price below, so the discounted
        // page lists exactly those two.
        Title discounted = catalogue()[2];
        discounted.price = QStringLiteral("5000");
        store({discounted});
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        Items withOldPrice = itemOf(catalogue()[0]);
        withOldPrice.oldPrice = QStringLiteral("30000");
        Items other = itemOf(discounted);
        other.oldPrice = QStringLiteral("9000");
        // Writing the Items rows again replaces titles 1 and 3 with their old-price copies.
        testing::await(dao->insertList({withOldPrice, other}));

        auto* shop = new ShopPage(*stack_, nullptr);
        stack_->setRoot(shop);
        auto* page = pushed(AllBooksPage::page(Pages::allBooks, *stack_));
        auto* discounts = pushed(new DiscountedBooks(*stack_, nullptr));
        stack_->show();
        // Before a sort is chosen, the strip lists 1, 3, 2.
        QTRY_COMPARE(idsOf(shop->strips().first()), (QList<qint64>{1, 3, 2}));
        QTRY_COMPARE(idsOf(discounts->titles()), (QList<qint64>{1, 3}));

        // The sort action is found by its accessible name, not by its position among the page's
        // buttons.
        const auto actions = page->findChildren<QToolButton*>();
        auto sortAction = std::find_if(actions.begin(), actions.end(), [](QToolButton* button) {
            return button->accessibleName() == qtTrId("compact.sort_list");
        });
        QVERIFY(sortAction != actions.end());
        (*sortAction)->click();
        const QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        const auto rows = open.first()->content()->findChildren<QPushButton*>();
        auto byName = std::find_if(rows.begin(), rows.end(), [](QPushButton* row) {
            return row->text() == qtTrId("sort.name");
        });
        QVERIFY(byName != rows.end());
        (*byName)->click();
        // The name sort is kept in the app settings; the shop strip and the show-all page both
        // turn to 2, 1, 3, while the discounted page keeps 1 and 3.
        QCOMPARE(AppSettingsNotifier::instance().getSort(), Sort::named);
        QTRY_COMPARE(idsOf(shop->strips().first()), (QList<qint64>{2, 1, 3}));
        QTRY_COMPARE(idsOf(page->titles()), (QList<qint64>{2, 1, 3}));
        QTRY_COMPARE(idsOf(discounts->titles()), (QList<qint64>{1, 3}));

        // The stack and library go, the platform restarts and preferences are read again; the
        // chosen sort must come back from storage.
        stack_.reset();
        testing::drainLibrary();
        platform_->restart();
        testing::await(Preferences::instance().init());
        QTRY_COMPARE(AppSettingsNotifier::instance().getSort(), Sort::named);
    }

    // The books tab leads with the titles opened last; a tab with nothing owned shows no
    // header; with only downloaded titles and none downloaded, the header stays over no rows.
    void ownedTabsRecentStripAndFilters() {
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        Q_UNUSED(dao);
        // Titles 4 and 5 are marked as opened, 5 at the later time, so the recent strip lists 5
        // before 4.
        for (auto [id, time] : {std::pair<qint64, qint64>{4, 100}, {5, 200}}) {
            BookConfig opened;
            opened.bookId = id;
            opened.lastReading = 1;
            opened.time = time;
            testing::await(DbSingleton::instance().insertConfig(opened));
        }
        auto* books = BooksPage::page(*stack_, nullptr);
        stack_->setRoot(books);
        stack_->show();
        // Only titles 4 and 5 are bought books.
        QTRY_COMPARE(books->titles()->rowCount(), 2);
        QTRY_COMPARE(idsOf(books->recent()), (QList<qint64>{5, 4}));
        QVERIFY(books->header()->isVisible());
        QVERIFY(!books->startReadingPicture()->isVisible());

        // No title is downloaded, so the filter empties the rows but the header stays over them.
        books->onlyDownloadedSwitch()->click();
        QVERIFY(books->listState()->onlyDownloaded());
        QTRY_COMPARE(books->titles()->rowCount(), 0);
        QVERIFY(books->header()->isVisible());

        Title unowned = catalogue()[5];
        unowned.purchased = 0;
        Title alsoUnowned = catalogue()[6];
        alsoUnowned.purchased = 0;
        // Titles 6 and 7 become unbought, so the audiobooks tab owns nothing and, once answered,
        // hides its header.
        store({unowned, alsoUnowned});
        auto* audiobooks = AudiobooksPage::page(*stack_, nullptr);
        stack_->push(audiobooks);
        QTRY_VERIFY(audiobooks->titles()->hasAnswer());
        QVERIFY(!audiobooks->header()->isVisible());
    }

    // The header block scrolls away with the rows, and a tap after scrolling still reaches the
    // row under it; the title bar collapses as the list scrolls.
    void ownedTabHeaderScrollsWithTheRows() {
        store(manyTitles(QStringLiteral("book"), 1));
        auto* books = BooksPage::page(*stack_, nullptr);
        stack_->setRoot(books);
        stack_->show();
        // The twenty bought books from manyTitles plus titles 4 and 5.
        QTRY_COMPARE(books->titles()->rowCount(), 22);
        TitleList* list = books->list();
        const QModelIndex first = list->model()->index(0, 0);
        const int header = OwnedTitlesPage::headerHeight;
        QCOMPARE(books->header()->y(), 0);
        // The header sits above the rows, so the first row begins at headerHeight.
        QCOMPARE(list->visualRect(first).top(), header);

        for (int scrolled : {100, header + 150}) {
            list->verticalScrollBar()->setValue(scrolled);
            // The header and the rows move up by exactly the scroll value: at headerHeight + 150
            // the header is out of sight and the first row starts 150 above the viewport.
            QCOMPARE(books->header()->y(), -scrolled);
            QCOMPARE(list->visualRect(first).top(), header - scrolled);
        }
        // After that scroll the bar is collapsed, and the list fills the page below it.
        QCOMPARE(books->barHeight(), int(MyNestedAppBar::collapsedHeight));
        const int last = books->titles()->rowCount() - 1;
        QTRY_COMPARE(list->height(), books->height() - books->barHeight());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // At the end of the scroll the last row ends on the viewport's last pixel row.
        QCOMPARE(list->visualRect(list->model()->index(last, 0)).bottom(),
                 list->viewport()->height() - 1);

        list->verticalScrollBar()->setValue(header + 150);
        const QModelIndex third = list->model()->index(2, 0);
        // After scrolling, the hit test at a row's centre still gives that row, and a click 200
        // across and 70 down inside row 2 opens row 2's details.
        QCOMPARE(list->indexAt(list->visualRect(third).center()), third);
        clickRowPart(list, 2, QPoint(200, 70));
        QCOMPARE(
            calls_,
            (QStringList{
                QStringLiteral("details %1").arg(books->titles()->itemAt(2).id.value_or(-1))}));

        list->verticalScrollBar()->setValue(0);
        QCOMPARE(books->header()->y(), 0);
        // Back at the top, the header returns to 0 and the bar to its full height.
        QCOMPARE(books->barHeight(), int(MyNestedAppBar::expandedHeight));
    }

    // The search page's bar collapses while the results scroll; the field stays right under it.
    void searchBarCollapsesOverAPinnedField() {
        // Twenty more unbought books give the results enough rows to scroll.
        store(manyTitles(QStringLiteral("book"), 0));
        SearchPage* page = SearchPage::page(Pages::shop, *stack_);
        stack_->setRoot(page);
        stack_->show();
        QTRY_VERIFY(page->results()->rowCount() > 20);
        auto* list = page->findChild<TitleList*>();
        QCOMPARE(page->barHeight(), int(MyNestedAppBar::expandedHeight));
        // The gap between the bar's bottom and the field while the bar is expanded; it must hold
        // once the bar has collapsed.
        const int fieldBelowBar = page->field()->mapTo(page, QPoint()).y() - page->barHeight();

        list->verticalScrollBar()->setValue(30);
        // The bar shrinks pixel for pixel with the scroll: 30 scrolled leaves expandedHeight - 30.
        QCOMPARE(page->barHeight(), MyNestedAppBar::expandedHeight - 30);
        list->verticalScrollBar()->setValue(400);
        // 400 is more than the bar can shrink, so it stops at collapsedHeight.
        QCOMPARE(page->barHeight(), int(MyNestedAppBar::collapsedHeight));
        QTRY_COMPARE(page->field()->mapTo(page, QPoint()).y(),
                     int(MyNestedAppBar::collapsedHeight) + fieldBelowBar);
        QVERIFY(page->field()->isVisible());
        list->verticalScrollBar()->setValue(0);
        QCOMPARE(page->barHeight(), int(MyNestedAppBar::expandedHeight));
    }

    // An audiobook's opening is stored before its player page shows, so it leads the recent
    // strip; the page is the audiobook's.
    void audiobookTapStoresTheOpeningFirst() {
        // The chapters' request, refused, may be cancelled between its error and its end.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
        // order gets "stored" when a BookConfig change is reported and "player <id>" when a player
        // page comes on top.
        QStringList order;
        connect(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged, this,
                [&order](const QSet<QString>& tables) {
                    if (tables.contains(QStringLiteral("BookConfig")))
                        order << QStringLiteral("stored");
                });
        connect(stack_.get(), &NavigationStack::pageChanged, this, [&order](QWidget* top) {
            if (auto* player = qobject_cast<AudioPlayerPage*>(top))
                order << QStringLiteral("player %1").arg(player->audiobookId());
        });
        auto* audiobooks = AudiobooksPage::page(*stack_, nullptr);
        stack_->setRoot(audiobooks);
        stack_->show();
        QTRY_COMPARE(audiobooks->titles()->rowCount(), 2);
        // The tapped row's audiobook, 6 or 7 depending on the page's order.
        const qint64 tapped = audiobooks->titles()->itemAt(1).id.value_or(-1);
        clickRowPart(audiobooks->list(), 1, QPoint(200, 70));
        QTRY_COMPARE(order.size(), 2);
        // The BookConfig write must be reported before the player page shows, and the page must be
        // the tapped audiobook's.
        QCOMPARE(order, (QStringList{"stored", QStringLiteral("player %1").arg(tapped)}));
        QTRY_COMPARE(idsOf(audiobooks->recent()), (QList<qint64>{tapped}));
    }

    // The delete row removes the files, then the local state (the bookmark here), then an
    // audiobook's stored chapter list; a file that cannot be removed stops it there, keeps the
    // local state and says so.
    void deleteSheetRemovesInOrder_data() {
        QTest::addColumn<int>("title");
        QTest::addColumn<bool>("fileStuck");
        // Titles 4 and 5 are bought books, and 6 is a bought audiobook; title 5's file is blocked.
        QTest::newRow("book") << 4 << false;
        QTest::newRow("audiobook") << 6 << false;
        QTest::newRow("book whose file cannot go") << 5 << true;
    }
    void deleteSheetRemovesInOrder() {
        QFETCH(int, title);
        QFETCH(bool, fileStuck);
        testing::await(PathHelper::init());
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        Items item = itemOf(catalogue()[title - 1]);
        // itemOf leaves the kind out, and the kind decides whether the chapter list goes too.
        item.mtype = catalogue()[title - 1].mtype;
        item.friendlyUrl = QStringLiteral("title-%1.db").arg(title);
        BookConfig saved;
        saved.bookId = title;
        saved.saved = 1;
        // A saved bookmark and a stored chapter list are written for every row, so each outcome
        // can be read back afterwards.
        testing::await(DbSingleton::instance().insertConfig(saved));
        AudiosModel chapters;
        chapters.id = title;
        chapters.title = item.title;
        testing::await(dao->insertAudio(chapters));
        if (fileStuck) {
            // A folder where the file should be: it cannot be removed as a file.
            const QString path = *BookFileExtensions::bookFile(item);
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        }
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        auto* context = new QWidget();
        stack_->setRoot(context);
        stack_->show();
        showBookDeleteBottomSheet(context, item);
        const QList<OverlayDialog*> open = OverlayDialog::openOver(context);
        QCOMPARE(open.size(), 1);
        auto* row = open.first()->content()->findChild<QPushButton*>(QStringLiteral("deleteRow"));
        QVERIFY(row);
        row->click();
        // The test waits until no dialog is left over the context before reading the library back.
        QTRY_VERIFY(OverlayDialog::openOver(context).isEmpty());
        const QList<qint64> stillSaved = idsOf(testing::await(dao->getSaved()));
        const bool chaptersKept = testing::await(dao->getAudio(title)).has_value();
        if (fileStuck) {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().first().toString(), qtTrId("compact.delete_failed"));
            QVERIFY(stillSaved.contains(title));
            // With the file blocked, one notice with the delete-failed text is raised, and both
            // the bookmark and the chapter list remain.
            QVERIFY(chaptersKept);
        } else {
            QCOMPARE(notices.size(), 0);
            QVERIFY(!stillSaved.contains(title));
            // On success the bookmark is gone; the chapter list stays for a book and goes for an
            // audiobook.
            QCOMPARE(chaptersKept, item.mtype == QStringLiteral("book"));
        }
    }

    // At 360 pixels the shop's headers and their links lie inside the page, in the language
    // with the longest header.
    // Opened before the first synchronisation, the authors page says the library holds no author,
    // and fills in when the synchronisation writes the authors.
    void authorsPageFillsInWhenTheAuthorsLand() {
        auto* page = pushed(new AuthorsListPage(*stack_, nullptr));
        stack_->show();
        // No author is stored yet, so the page settles on its empty state.
        QTRY_COMPARE(page->shown(), AuthorsListPage::Shown::empty);

        Author author;
        author.id = 3;
        author.authorName = QStringLiteral("Чўлпон");
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        // Writing one author to the library switches the open page to its list without reopening
        // it.
        testing::await(dao->insertAuthorsList({author}));
        QTRY_COMPARE(page->shown(), AuthorsListPage::Shown::list);
        QCOMPARE(page->authors()->rowCount(), 1);
        QVERIFY(page->list()->isVisible());
    }

    // A failed first read offers a retry, which reads again and shows the answer.
    void authorsPageRetriesAFailedRead() {
        QList<Author> stored;
        // The read throws while stored is empty, and otherwise answers with stored.
        AuthorListModel authors(
            [&]() -> QCoro::Task<QList<Author>> {
                if (stored.isEmpty())
                    throw std::runtime_error("the library is gone");
                co_return stored;
            },
            {QStringLiteral("Author")}, nullptr, nullptr);
        auto* page = pushed(new AuthorsListPage(&authors, *stack_, nullptr));
        stack_->show();
        authors.reload();
        // Checked straight after reload(), with no wait.
        QCOMPARE(page->shown(), AuthorsListPage::Shown::failed);
        auto* retry = page->findChild<QWidget*>(QStringLiteral("retryList"));
        QVERIFY(retry && retry->isVisible());

        Author author;
        author.id = 2;
        author.authorName = QStringLiteral("Ойбек");
        stored << author;
        // The retry reads again and now gets the author added meanwhile.
        QTest::mouseClick(retry, Qt::LeftButton);
        QCOMPARE(page->shown(), AuthorsListPage::Shown::list);
        QCOMPARE(authors.rowCount(), 1);
    }

    // The read-books page's plan action opens the reading plan; a title marked read meanwhile is
    // listed on return.
    void readBooksPlanActionOpensThePlan() {
        auto* page = pushed(new ReadedBooksPage(*stack_, nullptr));
        stack_->show();
        QTRY_VERIFY(page->titles()->hasAnswer());
        // No catalogue title is marked read, so the page answers with no rows.
        QCOMPARE(page->titles()->rowCount(), 0);
        auto* action = page->findChild<QToolButton*>(QStringLiteral("readingPlanAction"));
        QVERIFY(action && action->isVisible());
        QVERIFY(!action->accessibleName().isEmpty());
        action->click();
        // The action pushes the reading plan page on top of the read-books page.
        QVERIFY(qobject_cast<ReadingSystemPage*>(stack_->top()));

        Items read = itemOf(catalogue().at(4));
        read.read = true;
        // Title 5 is marked read while the plan page covers the list; after the pop the list shows
        // it.
        testing::await(DbSingleton::instance().insertItem(read));
        stack_->pop();
        QCOMPARE(stack_->top(), page);
        QTRY_COMPARE(idsOf(page->titles()), QList<qint64>{5});
    }

    void shopFitsANarrowWindow() {
        // At 360 pixels in the uz locale, every header's link must end left of the shop's right
        // edge.
        Localization::instance().setLocale({QStringLiteral("uz"), QStringLiteral("UZ")});
        auto* shop = new ShopPage(*stack_, nullptr);
        stack_->setRoot(shop);
        stack_->resize(360, 640);
        stack_->show();
        QTRY_VERIFY(shop->strips().first()->hasAnswer());
        for (auto* header : shop->findChildren<MyListTitleBar*>()) {
            const QRect link = header->link()->geometry();
            // The link's geometry is in its header's coordinates; mapTo turns its top-right corner
            // into the shop's.
            QVERIFY(header->mapTo(shop, link.topRight()).x() < shop->width());
        }
    }

    // In a phone window the details card takes the window's width and its body scrolls: nothing
    // is cut off.
    void detailsCardFitsAPhoneWindow() {
        auto* context = new QWidget();
        stack_->setRoot(context);
        stack_->resize(360, 640);
        stack_->show();
        // Opens the details card for title 1 over a plain root widget.
        BookPreview* preview = showBookBottomSheet(context, *stack_, itemOf(catalogue()[0]));
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(preview->width() <= 360);
        QVERIFY(preview->geometry().bottom() < 640);
        QTRY_VERIFY(preview->mainButton()->width() <= preview->width());
        // A grab of the whole window is saved to a file to look at by eye; the result of the save
        // is not checked.
        preview->window()->grab().save(QStringLiteral("/tmp/look-compact/details-360.png"));
        auto* body = preview->findChild<QScrollArea*>(QStringLiteral("previewBody"));
        QVERIFY(body);
        QVERIFY(body->verticalScrollBar()->maximum() > 0);
        // The body holds more than fits and scrolls vertically, while its content is no wider than
        // the viewport.
        QVERIFY(body->widget()->width() <= body->viewport()->width());
    }
};

QTEST_MAIN(TestCompactPages)
#include "tst_compact_pages.moc"
