#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "ShopTitles.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/AuthorsDesktopPage.h"
#include "catalogue/BookListModel.h"
#include "catalogue/BookPreview.h"
#include "catalogue/CatalogueText.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/KindListProvider.h"
#include "catalogue/ListPage.h"
#include "catalogue/ListPages.h"
#include "catalogue/ListSteps.h"
#include "catalogue/SearchProviders.h"
#include "downloads/BookFileExtensions.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardGrid.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/BookConfig.h"
#include "records/Contents.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>

using namespace zelvo;

namespace {

struct Title {
    qint64 id;
    QString title;
    QString mtype;
    qint64 authorId;
    qint64 purchased;
    QString price;
    QString oldPrice;
};

const QList<Title>& catalogue() {
    static const QList<Title> all{
        {1, QStringLiteral("Ўтган кунлар"), "book", 2, 0, "25000", "30000"},
        {2, QStringLiteral("Кеча ва кундуз"), "book", 3, 1, "20000", "30000"},
        {3, QStringLiteral("Сариқ девни миниб"), "audiobook", 2, 1, "9000", ""},
        {4, QStringLiteral("Мехробдан чаён"), "audiobook", 3, 0, "15000", ""},
    };
    return all;
}

// A title as the purchase-state list stores it.
Items catalogueRow(const Title& title) {
    Items row;
    row.id = title.id;
    row.title = title.title;
    row.purchased = title.purchased;
    row.pricesum = title.price;
    row.oldPrice = title.oldPrice;
    return row;
}

QList<qint64> idsOf(const BookListModel* model) {
    QList<qint64> ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->itemAt(row).id.value_or(-1);
    return ids;
}

template <class Record> QCoro::Task<QList<Record>> answered(QList<Record> answer) {
    co_return answer;
}

// A list whose query answers `answer` at once, or fails while `answer` is empty.
struct FixedList {
    QList<Items> answer;
    BookListModel model{setup(), ListHolderAccess(), nullptr};

    BookListSetup setup() {
        BookListSetup made;
        made.onlyQavmirimStep = false;
        made.query = [this]() -> QCoro::Task<QList<Items>> {
            if (answer.isEmpty())
                throw std::runtime_error("the library is gone");
            return answered(answer);
        };
        return made;
    }
};

// `answer` once `gate` is finished.
QCoro::Task<QList<Items>> answeredAfter(QFuture<void> gate, QList<Items> answer) {
    co_await gate;
    co_return answer;
}

QList<Items> titlesNamed(const QStringList& names) {
    QList<Items> titles;
    for (const QString& name : names) {
        Items title;
        title.id = titles.size() + 1;
        title.title = name;
        titles << title;
    }
    return titles;
}

// A book card delegate that counts how often a view asks it for a card's size.
class CountingCardDelegate : public BookCardDelegate {
public:
    using BookCardDelegate::BookCardDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++asked;
        return BookCardDelegate::sizeHint(option, index);
    }
    mutable int asked = 0;
};

// A card grid of `count` numbered titles, `gridWidth` wide (the whole window unless given), in a
// shown window of `width` x 800.
struct ShownGrid {
    QWidget window;
    BookListModel* model = new BookListModel(&window);
    CountingCardDelegate* delegate = new CountingCardDelegate(CardStyle{}, true, &window);
    CardGrid* grid = new CardGrid(delegate->cellHeight(), &window);

    ShownGrid(int count, int width, int gridWidth = 0) {
        auto titles = std::make_shared<QList<Items>>();
        std::vector<qsizetype> positions;
        for (int row = 0; row < count; ++row) {
            Items title;
            title.id = row + 1;
            title.title = QString::number(row + 1);
            titles->append(title);
            positions.push_back(row);
        }
        model->show(std::move(titles), std::move(positions));
        grid->setModel(model);
        grid->setItemDelegate(delegate);
        window.resize(width, 800);
        grid->resize(gridWidth > 0 ? gridWidth : width, 800);
        window.show();
    }
};

} // namespace

class TestCataloguePages : public QObject {
    // Where the pages and dialogs under test would open a reader or a player.
    NavigationStack windowStack_;

    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    void fill() {
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        QList<Items> rows;
        QList<Contents> descriptive;
        for (const Title& title : catalogue()) {
            rows << catalogueRow(title);
            Contents content;
            content.id = title.id;
            content.title = title.title;
            content.mtype = title.mtype;
            content.lang = QStringLiteral("uz");
            content.authorId = title.authorId;
            content.author = QStringLiteral("Муаллиф");
            content.updated = QStringLiteral("2024-01-0%1").arg(title.id);
            descriptive << content;
        }
        testing::await(dao->insertList(rows));
        testing::await(dao->insertListContents(descriptive));
    }

    // Until the page's whole answer is shown (a long list shows its first rows before).
    static void waitForList(ListPage* page) {
        // generous: the sanitizer build on a busy machine is slow
        QTRY_VERIFY_WITH_TIMEOUT(page->hasAnswer(), 20000);
    }

private Q_SLOTS:
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        testing::await(Preferences::instance().init());
        fill();
    }
    void cleanup() {
        testing::drainLibrary();
        platform_.reset();
    }

    void badgeOnlyWhenNotPurchased() {
        Items item;
        item.pricesum = QStringLiteral("25000");
        item.oldPrice = QStringLiteral("30000");
        item.purchased = 0;
        QCOMPARE(BookCardDelegate::badgeText(item), QStringLiteral("-16%"));
        item.purchased = 1;
        QCOMPARE(BookCardDelegate::badgeText(item), QString());
        item.pricesum = QString();
        QVERIFY(BookCardDelegate::priceText(item).startsWith(QStringLiteral("0 ")));
        item.pricesum = QStringLiteral("25000");
        QVERIFY(BookCardDelegate::priceText(item).startsWith(QStringLiteral("25000 ")));
    }

    void columnsFollowTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1920") << 1920 << 6;
        QTest::newRow("1200") << 1200 << 4;
        QTest::newRow("narrow") << 200 << 1;
    }
    void columnsFollowTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(CardGrid::columnsFor(width), columns);
    }

    void stepsFilterLatinSearchAndQavmirim() {
        QList<Items> items;
        for (const Title& title : catalogue()) {
            Items item;
            item.id = title.id;
            item.title = title.title;
            item.mtype = title.mtype;
            item.authorId = title.authorId;
            items << item;
        }
        RememberedList list(items);
        ListSteps steps;
        steps.search = QStringLiteral("kunlar");
        QCOMPARE(list.apply(steps, std::nullopt), (std::vector<qsizetype>{0}));
        steps.search.clear();
        steps.onlyQavmirim = true;
        QCOMPARE(list.apply(steps, std::nullopt), (std::vector<qsizetype>{0, 2}));
        steps.onlyAudio = true;
        QCOMPARE(list.apply(steps, Sort::updated), (std::vector<qsizetype>{2}));
    }

    // A new answer of a long list takes over the order and the search index of the answer
    // before it where they still hold, so that a write of a price or a purchase state costs the
    // next keystroke no new index; what they read changed, they are made again.
    void aNewAnswerKeepsWhatStillHolds_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<Sort>("sort");
        QTest::addColumn<bool>("orderKept");
        QTest::addColumn<bool>("searchKept");
        QTest::newRow("a price, newest first") << "price" << Sort::updated << true << true;
        QTest::newRow("a title, newest first") << "title" << Sort::updated << true << false;
        QTest::newRow("an update, newest first") << "updated" << Sort::updated << false << false;
        QTest::newRow("an update, by name") << "updated" << Sort::named << true << true;
        QTest::newRow("a price, by price") << "price" << Sort::priced << false << false;
        QTest::newRow("one title more") << "added" << Sort::named << false << false;
    }
    void aNewAnswerKeepsWhatStillHolds() {
        QFETCH(QString, change);
        QFETCH(Sort, sort);
        QFETCH(bool, orderKept);
        QFETCH(bool, searchKept);
        QList<Items> before;
        for (int index = 0; index < RememberedList::workerThreshold + 100; ++index) {
            Items item;
            item.id = index + 1;
            item.title = QStringLiteral("Китоб %1").arg(index);
            item.updated = QStringLiteral("2024-01-01 %1").arg(index % 97, 5, 10, QChar(u'0'));
            item.pricesum = QString::number(1000 + index % 89);
            before << item;
        }
        ListSteps plain;
        ListSteps search;
        search.search = QStringLiteral("kitob 7");
        RememberedList previous(before);
        previous.apply(search, sort);

        QList<Items> after = before;
        Items& changed = after[7];
        if (change == QStringLiteral("price"))
            changed.pricesum = QStringLiteral("99 000");
        else if (change == QStringLiteral("title"))
            changed.title = QStringLiteral("Янги китоб");
        else if (change == QStringLiteral("updated"))
            changed.updated = QStringLiteral("2030-01-01");
        else
            after << changed;
        std::shared_ptr<RememberedList> next = previous.succeededBy(after);
        QCOMPARE(!next->needsPreparing(plain, sort), orderKept);
        QCOMPARE(!next->needsPreparing(search, sort), searchKept);
        // What it took over answers as a list made afresh does.
        RememberedList afresh(after);
        QCOMPARE(next->apply(search, sort), afresh.apply(search, sort));
        QCOMPARE(next->apply(plain, sort), afresh.apply(plain, sort));
    }

    // A long list's search field taking the focus prepares its search, so that every keystroke
    // filters the list at once, the first too, with no wait for a worker to index the titles;
    // a price written meanwhile keeps it prepared.
    void aFocusedSearchFieldFiltersEveryKeystrokeAtOnce() {
        const int extra = int(RememberedList::workerThreshold) + 500;
        testing::storeShopTitles(extra, 100, QStringLiteral("Китоб %1"));
        ShopPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(ShopPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* field = page->findChild<QLineEdit*>(QStringLiteral("searchField"));
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        AppContext::current().workerPool().waitForDone();

        QSignalSpy shown(list, &ListPage::listShown);
        QTest::keyClicks(field, QStringLiteral("kitob 4"));
        QCOMPARE(shown.size(), 7);
        QCOMPARE(list->model()->rowCount(), 611);

        BooksDao* books = testing::await(DbSingleton::instance().getDb());
        Items repriced = list->model()->itemAt(0);
        repriced.pricesum = QStringLiteral("1000");
        const auto answered = list->model()->shownList();
        testing::await(books->insertList({repriced}));
        QTRY_VERIFY_WITH_TIMEOUT(list->model()->shownList() != answered, 20000);
        AppContext::current().workerPool().waitForDone();
        shown.clear();
        QTest::keyClicks(field, QStringLiteral("242"));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(idsOf(list->model()), (QList<qint64>{100 + 4242}));
    }

    // A page takes its holders from the application object and its window's navigation stack
    // from whoever builds it: built alone, with no root view above it, it still paints the
    // application's dark look and opens its titles' dialogs.
    void pageBuiltAloneUsesTheApplicationsState() {
        AppSettingsNotifier& settings = AppSettingsNotifier::instance();
        QTRY_VERIFY(settings.darkTheme().has_value());
        if (!settings.isDark())
            settings.toggleTheme();
        ShopPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(ShopPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        page->resize(1200, 800);
        page->show();
        waitForList(list);
        const auto* cards = qobject_cast<BookCardDelegate*>(list->grid()->itemDelegate());
        QVERIFY(cards);
        QVERIFY(cards->style().dark);
        Q_EMIT list->grid()->cardTapped(0);
        QVERIFY(page->findChild<BookPreview*>());
    }

    void shopShowsOnlyQavmirimAndSearches() {
        ShopPageProvider holder;
        holder.init();
        Preferences::instance().setOnlyQavmirim(true);
        auto page = std::unique_ptr<QWidget>(ShopPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        QCOMPARE(idsOf(list->model()), (QList<qint64>{1}));
        Preferences::instance().setOnlyQavmirim(false);
        QSignalSpy shown(list, &ListPage::listShown);
        holder.setSeearch(QStringLiteral("CHAYON"));
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(idsOf(list->model()), (QList<qint64>{4}));
    }

    // A list long enough to be sorted and indexed on a worker thread, searched in a burst of
    // keystrokes: every keystroke after the first filters the prepared list at once.
    void longListSearchesInABurstEndOnTheLastText() {
        const int extra = int(RememberedList::workerThreshold) + 500;
        testing::storeShopTitles(extra, 100, QStringLiteral("Китоб %1"));

        ShopPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(ShopPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        QCOMPARE(list->model()->rowCount(), extra + 2);
        for (const char* typed : {"k", "ki", "kitob 4", "kitob 42", "kitob 4242"})
            holder.setSeearch(QString::fromLatin1(typed));
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(list->model()), (QList<qint64>{100 + 4242}), 20000);
        holder.setSeearch(QStringLiteral("ЧАЁН"));
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(list->model()), (QList<qint64>{4}), 20000);
        holder.setSeearch(QString());
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), extra + 2, 20000);
    }

    // A new answer of a list's query resets the grid only when it lists other titles or other
    // values than the ones shown; an answer that differs in marks updates those rows alone.
    void answersUpdateOnlyWhatChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("resets");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::newRow("the kept answer again") << "same" << 0 << QList<int>{};
        QTest::newRow("an equal answer read again") << "copy" << 0 << QList<int>{};
        QTest::newRow("a bookmark") << "mark" << 0 << QList<int>{1};
        QTest::newRow("a new title") << "title" << 1 << QList<int>{};
    }
    void answersUpdateOnlyWhatChanged() {
        QFETCH(QString, change);
        QFETCH(int, resets);
        QFETCH(QList<int>, changedRows);
        FixedList list;
        list.answer = titlesNamed({"a", "b", "c"});
        list.model.reload();
        QCOMPARE(list.model.rowCount(), 3);
        QSignalSpy reset(&list.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
        if (change == QStringLiteral("copy")) {
            list.answer = titlesNamed({"a", "b", "c"});
        } else if (change == QStringLiteral("mark")) {
            list.answer = titlesNamed({"a", "b", "c"});
            list.answer[1].saved = 1;
        } else if (change == QStringLiteral("title")) {
            list.answer = titlesNamed({"a", "b", "c", "d"});
        }
        list.model.reload();
        QCOMPARE(reset.size(), resets);
        QList<int> rows;
        for (const QList<QVariant>& signal : changed)
            rows << signal.at(0).toModelIndex().row();
        QCOMPARE(rows, changedRows);
        QCOMPARE(list.model.rowCount(), list.answer.size());
        QCOMPARE(list.model.itemAt(1), list.answer[1]);
    }

    void longListShowsItsFirstRowsFirst_data() {
        QTest::addColumn<Sort>("sort");
        QTest::addColumn<bool>("firstRowsFirst");
        QTest::newRow("the newest first: the query's order") << Sort::updated << true;
        QTest::newRow("by name: every title is needed") << Sort::named << false;
    }
    // In the query's own order the first rows show while the whole answer is read; the rest is
    // inserted after them, so the grid keeps its current card. In any other order the list
    // waits for its whole answer.
    void longListShowsItsFirstRowsFirst() {
        QFETCH(Sort, sort);
        QFETCH(bool, firstRowsFirst);
        QList<Items> all = titlesNamed({"e", "d", "c", "b", "a"});
        for (qsizetype row = 0; row < all.size(); ++row)
            all[row].updated = QStringLiteral("2024-01-0%1").arg(9 - row);
        QPromise<void> gate;
        gate.start();
        BookListSetup setup;
        setup.onlyQavmirimStep = false;
        setup.fixedSort = sort;
        setup.query = [&] { return answeredAfter(gate.future(), all); };
        setup.firstRows = [&](int rows) { return answered(all.first(std::min(rows, 2))); };
        BookListModel model(setup, ListHolderAccess(), nullptr);
        ListPage page({}, &model, windowStack_);
        model.reload();
        QCOMPARE(model.showsFirstRows(), firstRowsFirst);
        QCOMPARE(model.rowCount(), firstRowsFirst ? 2 : 0);
        QCOMPARE(page.area()->currentWidget() == page.grid(), firstRowsFirst);
        if (firstRowsFirst)
            page.grid()->setCurrentIndex(model.index(1));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        gate.finish();
        QTRY_VERIFY(model.hasAnswer());
        QCOMPARE(reset.size(), firstRowsFirst ? 0 : 1);
        QCOMPARE(inserted.size(), firstRowsFirst ? 1 : 0);
        QCOMPARE(idsOf(&model),
                 firstRowsFirst ? QList<qint64>({1, 2, 3, 4, 5}) : QList<qint64>({5, 4, 3, 2, 1}));
        if (firstRowsFirst)
            QCOMPARE(page.grid()->currentIndex().row(), 1);
        QCOMPARE(page.area()->currentWidget(), page.grid());
    }

    // A list whose query fails before any answer offers to try again instead of loading for good.
    void failedListOffersARetry() {
        FixedList list;
        list.model.reload();
        QCOMPARE(list.model.state(), BookListModel::State::failed);
        ListPage page({}, &list.model, windowStack_);
        QCOMPARE(page.area()->currentWidget(),
                 page.findChild<QWidget*>("retryList")->parentWidget());
        list.answer = titlesNamed({"a"});
        QTest::mouseClick(page.findChild<QWidget*>("retryList"), Qt::LeftButton);
        QCOMPARE(list.model.state(), BookListModel::State::shown);
        QCOMPARE(page.area()->currentWidget(), page.grid());
    }

    // A bookmark shows on its card as soon as it is stored, as an update of that row; the list's
    // next answer carries the same mark and resets nothing.
    void bookmarkUpdatesItsCardOnly() {
        BookPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(BooksPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        BookListModel* model = list->model();
        QCOMPARE(idsOf(model), (QList<qint64>{2}));
        const auto before = model->shownList();
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        Q_EMIT list->grid()->toggleTapped(0);
        QTRY_COMPARE_WITH_TIMEOUT(model->data(model->index(0), BookListModel::savedRole), true,
                                  20000);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(model->shownList() != before, 20000);
        QCOMPARE(model->itemAt(0).saved, 1);
        QCOMPARE(reset.size(), 0);
    }

    void savedToggleAddsAndRemovesATitle() {
        SavedBooksPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(SavedBooksPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        QCOMPARE(list->model()->rowCount(), 0);
        Items title;
        title.id = 1;
        // The new list may arrive while the write is awaited: the test waits for the list.
        testing::await(DbSingleton::instance().insertConfig(BookConfig::savedToggled(title)));
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(list->model()), (QList<qint64>{1}), 20000);
        QCOMPARE(list->model()->itemAt(0).saved, 1);
        const Items saved = list->model()->itemAt(0);
        testing::await(DbSingleton::instance().insertConfig(BookConfig::savedToggled(saved)));
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 0, 20000);
    }

    // The saved page orders by its holder (the shop's order, newest update first), not by when
    // each title was saved.
    void savedTitlesFollowTheHoldersOrder() {
        SavedBooksPageProvider holder;
        holder.init();
        auto page = std::unique_ptr<QWidget>(SavedBooksPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        for (qint64 id : {4, 1}) {
            Items title;
            title.id = id;
            testing::await(DbSingleton::instance().insertConfig(BookConfig::savedToggled(title)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(list->model()), (QList<qint64>{4, 1}), 20000);
        holder.sortItems(Sort::updatedA);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(list->model()), (QList<qint64>{1, 4}), 20000);
    }

    void removingUnderOnlyDownloadedDropsTheTitle() {
        AudioPageProvider holder;
        holder.init();
        holder.toogleOnlyDownloaded(true);
        Items opened;
        opened.id = 3;
        testing::await(DbSingleton::instance().insertConfig(BookConfig::openedForUse(opened)));
        auto page = std::unique_ptr<QWidget>(AudiosPageDesktop::page(&holder, windowStack_));
        auto* list = static_cast<ListPage*>(page.get());
        waitForList(list);
        QCOMPARE(idsOf(list->model()), (QList<qint64>{3}));
        Items stored = list->model()->itemAt(0);
        testing::await(BookFileExtensions::deleteFile(stored));
        // The page may already have shown the new list while the removal was awaited.
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 0, 20000);
    }

    // The authors list remembers its answer: a new search arranges it again without reading;
    // a write to the authors table (and only to it) has the next search read again.
    void authorListReadsAgainOnlyAfterAWriteToItsTable() {
        QList<Author> stored;
        for (const auto& [id, name] : QList<QPair<qint64, QString>>{
                 {14, u"Абдулла Қодирий"_qs}, {2, u"Чўлпон"_qs}, {3, u"Ойбек"_qs}}) {
            Author author;
            author.id = id;
            author.authorName = name;
            stored << author;
        }
        int reads = 0;
        AuthorsProvider holder;
        AuthorListModel model(
            [&]() -> QCoro::Task<QList<Author>> {
                ++reads;
                return answered(stored);
            },
            {QStringLiteral("Author")}, &holder, nullptr);
        QSignalSpy shown(&model, &AuthorListModel::listShown);
        model.reload();
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(reads, 1);
        QCOMPARE(model.authorAt(2).id, std::optional<qint64>(14)); // author 14 last

        holder.setSeearch(QStringLiteral("oy"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.authorAt(0).id, std::optional<qint64>(3));
        model.libraryWrote({QStringLiteral("Items"), QStringLiteral("BookConfig")});
        holder.setSeearch(QString());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(reads, 1);

        stored.removeLast();
        model.libraryWrote({QStringLiteral("author")});
        holder.setSeearch(QStringLiteral("ч"));
        QCOMPARE(reads, 2);
        QTRY_COMPARE(model.rowCount(), 1);
        QCOMPARE(model.authorAt(0).id, std::optional<qint64>(2));
    }

    // An authors list whose first reading fails offers to read it again instead of loading for
    // good; a failure after an answer keeps the answer on screen.
    void failedAuthorListOffersARetry() {
        QList<Author> stored;
        AuthorsProvider holder;
        AuthorListModel model(
            [&]() -> QCoro::Task<QList<Author>> {
                if (stored.isEmpty())
                    throw std::runtime_error("the library is gone");
                return answered(stored);
            },
            {QStringLiteral("Author")}, &holder, nullptr);
        AuthorsDesktopPage page(&model, &holder, nullptr, windowStack_);
        QSignalSpy failed(&model, &AuthorListModel::listFailed);
        model.reload();
        QTRY_COMPARE(failed.size(), 1);
        auto* retry = page.findChild<QWidget*>("retryList");
        QVERIFY(retry->isVisibleTo(&page));

        Author author;
        author.id = 2;
        author.authorName = u"Чўлпон"_qs;
        stored << author;
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(page.grid()->isVisibleTo(&page));
        QCOMPARE(model.rowCount(), 1);

        stored.clear();
        model.reload(); // the failing query ends before reload returns
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(failed.size(), 1);
        QVERIFY(page.grid()->isVisibleTo(&page));
    }

    void dialogOffersBuyForATitleNotStored() {
        Items notStored;
        notStored.id = 99;
        notStored.mtype = QStringLiteral("book");
        notStored.purchased = 1;
        QCOMPARE(BookPreview::mainLabelKey(std::nullopt, notStored, false, false), "btsheet.buy");
        Items stored = notStored;
        QCOMPARE(BookPreview::mainLabelKey(stored, notStored, false, false), "btsheet.download");
        QCOMPARE(BookPreview::mainLabelKey(stored, notStored, true, false), "btsheet.downloading");
        QCOMPARE(BookPreview::mainLabelKey(stored, notStored, false, true), "btsheet.read");
        stored.mtype = notStored.mtype = QStringLiteral("audiobook");
        QCOMPARE(BookPreview::mainLabelKey(stored, notStored, false, false), "btsheet.listen");

        QWidget window;
        window.resize(1200, 800);
        BookPreview* preview = showBookBottomSheet(&window, windowStack_, notStored);
        QSignalSpy shown(preview, &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000)); // generous: the sanitizer build on a busy machine is slow
        QCOMPARE(preview->mainButton()->text(), qtTrId("btsheet.buy"));
        QVERIFY(!preview->removeButton()->isVisibleTo(preview));
    }

    // The catalogue's descriptions are HTML: the dialog shows their text, not their tags.
    void dialogShowsTheDescriptionWithoutItsTags() {
        Items title;
        title.id = 1;
        title.mtype = QStringLiteral("book");
        title.lang = QStringLiteral("ru");
        title.description = QStringLiteral("<p>Роман о <b>любви</b>.</p>");
        QWidget window;
        BookPreview* preview = showBookBottomSheet(&window, windowStack_, title);
        auto* description = preview->findChild<QTextBrowser*>(QStringLiteral("previewDescription"));
        QVERIFY(description);
        QCOMPARE(description->toPlainText(), QStringLiteral("Роман о любви."));
    }

    // Listed titles keep no long texts in memory; their dialog reads them from the library.
    void listedTitlesLeaveTheirLongTextsToTheDialog() {
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        Contents described;
        described.id = 2;
        described.title = QStringLiteral("Кеча ва кундуз");
        described.mtype = QStringLiteral("book");
        described.lang = QStringLiteral("uz");
        described.description = QStringLiteral("<p>Роман</p>");
        testing::await(dao->insertListContents({described}));
        BookPageProvider holder;
        holder.init();
        QWidget window;
        window.resize(1200, 800);
        auto* list = static_cast<ListPage*>(BooksPageDesktop::page(&holder, windowStack_, &window));
        waitForList(list);
        QCOMPARE(idsOf(list->model()), (QList<qint64>{2}));
        QVERIFY(!list->model()->itemAt(0).description);
        Q_EMIT list->grid()->cardTapped(0);
        auto* description = window.findChild<QTextBrowser*>(QStringLiteral("previewDescription"));
        QVERIFY(description);
        QTRY_COMPARE_WITH_TIMEOUT(description->toPlainText(), QStringLiteral("Роман"), 20000);
    }

    // A list answers every question of an item model as the general rule does, for each list
    // it shows: the rows it shows have indexes, nothing outside them has.
    void aListAnswersAsAnyItemModel() {
        BookListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<Items> titles;
        for (qint64 id : {7, 8, 9}) {
            Items title;
            title.id = id;
            titles << title;
        }
        const auto list = std::make_shared<const QList<Items>>(titles);
        model.show(list, {2, 0});
        QCOMPARE(model.index(1).data(BookListModel::idRole).toLongLong(), 7);
        for (const QModelIndex& outside : {model.index(2), model.index(-1), model.index(0, 1),
                                           model.index(0, 0, model.index(0))})
            QVERIFY(!outside.isValid());
        model.show(list, {});
        QVERIFY(!model.index(0).isValid());
    }

    // A card keeps its own size narrowed to its cell and stands in the middle of the cell's width,
    // where taps and the accessible list find it; a row holds every column without wrapping
    // early, and a long list is laid out without asking the delegate for each card's size.
    void cardsStandInTheirCells_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("gridWidth");
        QTest::newRow("cells narrower than a card") << 1920 << 1510;
        QTest::newRow("cells wider than a card") << 2560 << 2150;
        QTest::newRow("whole window") << 1200 << 1200;
        QTest::newRow("one column") << 320 << 320;
    }
    void cardsStandInTheirCells() {
        QFETCH(int, windowWidth);
        QFETCH(int, gridWidth);
        ShownGrid shown(50000, windowWidth, gridWidth);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        CardGrid* grid = shown.grid;
        const int columns = CardGrid::columnsFor(windowWidth);
        QCOMPARE(grid->columns(), columns);
        const QSize cell = grid->gridSize();
        QVERIFY(grid->viewport()->width() >= columns * cell.width());
        const QSize card =
            shown.delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()).boundedTo(cell);
        QAccessibleInterface* accessibleGrid = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(accessibleGrid->role(), QAccessible::List);
        QCOMPARE(accessibleGrid->childCount(), 50000);
        for (int row = 0; row <= columns; ++row) {
            const QPoint cellCorner(row % columns * cell.width(), row / columns * cell.height());
            const QPoint centred = cellCorner + QPoint((cell.width() - card.width()) / 2, 0);
            QCOMPARE(grid->visualRect(shown.model->index(row)), QRect(centred, card));
            QCOMPARE(grid->indexAt(centred + QPoint(1, 1)).row(), row);
            QAccessibleInterface* accessibleCard = accessibleGrid->child(row);
            QCOMPARE(accessibleCard->rect(), QRect(grid->viewport()->mapToGlobal(centred), card));
            QCOMPARE(accessibleCard->text(QAccessible::Name),
                     shown.model->index(row).data(Qt::AccessibleTextRole).toString());
        }
        QVERIFY2(shown.delegate->asked < 100, qPrintable(QString::number(shown.delegate->asked)));
    }

    // The arrow keys move across and down the grid, Home and End go to the first and last card,
    // Page Up and Page Down move by a screenful of rows.
    void cardGridKeysMoveAcrossTheGrid_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("left") << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("left at a row's start") << 4 << int(Qt::Key_Left) << 3;
        QTest::newRow("right at a row's end") << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 5;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 1;
        QTest::newRow("up on the first row") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("down on the last row") << 97 << int(Qt::Key_Down) << 97;
        QTest::newRow("home") << 42 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 5 << int(Qt::Key_End) << 98;
        QTest::newRow("page down") << 1 << int(Qt::Key_PageDown) << 5;
        QTest::newRow("page up") << 41 << int(Qt::Key_PageUp) << 37;
    }
    void cardGridKeysMoveAcrossTheGrid() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        ShownGrid shown(99, 1200);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(shown.grid->hasFocus());
        shown.grid->setCurrentIndex(shown.model->index(from));
        QTest::keyClick(shown.grid, Qt::Key(key));
        QCOMPARE(shown.grid->currentIndex().row(), to);
    }

    // The card grid is worked with the keyboard: it takes the focus on its first card, the
    // arrow keys move, Return opens the focused card, which is drawn with a ring; each card is
    // named with its title, its author and its price or state.
    void cardGridIsReachedByKeyboard() {
        QList<Items> items;
        for (const Title& title : catalogue())
            items << catalogueRow(title);
        QWidget window;
        window.resize(1200, 800);
        auto* model = new BookListModel(&window);
        model->show(std::make_shared<const QList<Items>>(items), {0, 1, 2, 3});
        auto* delegate = new BookCardDelegate(CardStyle{}, true, &window);
        auto* grid = new CardGrid(delegate->cellHeight(), &window);
        grid->setModel(model);
        grid->setItemDelegate(delegate);
        grid->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(grid->focusPolicy() & Qt::TabFocus);
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        QCOMPARE(grid->currentIndex().row(), 0);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex().row(), 1);
        QSignalSpy tapped(grid, &CardGrid::cardTapped);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.first().first().toInt(), 1);

        const QString first = model->data(model->index(0), Qt::AccessibleTextRole).toString();
        QVERIFY2(first.startsWith(u"Ўтган кунлар"_qs) && first.contains(u"25000"_qs),
                 qPrintable(first));
        QVERIFY(model->data(model->index(1), Qt::AccessibleTextRole)
                    .toString()
                    .contains(qtTrId("card.bought")));

        // The focused card looks different from the same card without the focus.
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 261, delegate->cellHeight());
        auto paint = [&](QStyle::State state) {
            QImage image(option.rect.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            option.state = state;
            delegate->paint(&painter, option, model->index(0));
            return image;
        };
        QVERIFY(paint(QStyle::State_Enabled) !=
                paint(QStyle::State_Enabled | QStyle::State_HasFocus));
    }

    // In the Latin interface the dialog, the card and the order history show one script: a
    // Russian title stays as it is, every author name is in Latin.
    void catalogueTextsFollowTheInterfaceScript() {
        Localization::instance().setLocale({QStringLiteral("de"), QStringLiteral("DE")});
        Items russian;
        russian.id = 1;
        russian.mtype = QStringLiteral("book");
        russian.lang = QStringLiteral("ru");
        russian.title = QStringLiteral("Белая ночь");
        russian.author = QStringLiteral("Елена Цой");
        russian.pricesum = QStringLiteral("9000");
        QCOMPARE(CatalogueText::title(russian), QStringLiteral("Белая ночь"));
        QCOMPARE(CatalogueText::author(russian), QStringLiteral("Yelena Soy"));
        Media bought;
        bought.title = QStringLiteral("Кеча ва кундуз");
        QCOMPARE(CatalogueText::title(bought), QStringLiteral("Kecha va kunduz"));
        bought.lang = QStringLiteral("ru");
        QCOMPARE(CatalogueText::title(bought), QStringLiteral("Кеча ва кундуз"));

        QWidget window;
        BookPreview* preview = showBookBottomSheet(&window, windowStack_, russian);
        auto* author = preview->findChild<QLabel*>(QStringLiteral("previewAuthor"));
        QVERIFY(author);
        QCOMPARE(author->text(), CatalogueText::author(russian));
        Localization::instance().setLocale(Localization::startLocale());
    }
};

QTEST_MAIN(TestCataloguePages)
#include "tst_catalogue_pages.moc"
