/*
 * Qt Test cases for the catalogue providers that hold lists: the kind buttons, the stored sort
 * orders and download filters, lower-cased search, the shop's cached list and the list holder
 * slot. Qt Test runs init before each test slot, so every test gets a fresh TestPlatform with
 * preferences loaded, and cleanup drops it afterwards. Tests that check what is stored build their
 * providers in an inner scope, call restart, and load preferences again before building new
 * providers. The catalogue list test counts SQL statements through a counting database plugin
 * registered on the platform.
 */
#include "../section/SectionFixture.h"
#include "AwaitTask.h"
#include "CountingSqlDatabase.h"
#include "DrainLibrary.h"
#include "TestPlatform.h"
#include "catalogue/BookListModel.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/KindListProvider.h"
#include "catalogue/ListHolderSlot.h"
#include "catalogue/SearchProviders.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "lists/CatalogueLists.h"
#include "platform/SqlDatabasePlugin.h"
#include "settings/Preferences.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

class TestListHolders : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    // Blocks until the Preferences init task finishes; until then providers neither store nor read
    // back their settings, as beforeThePreferencesLoadNothingIsReadBack shows.
    void loadPreferences() { testing::await(Preferences::instance().init()); }

private Q_SLOTS:
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        loadPreferences();
    }
    void cleanup() { platform_.reset(); }

    // The kind choice is shared between pages, and pressing the active kind again turns both kinds
    // off.
    void kindButtonsAreExclusiveAndSharedBetweenPages() {
        ShopPageProvider shop;
        shop.init();
        // Counts ProviderSort::changed so the test can check that one press emits exactly once.
        QSignalSpy notified(&shop, &ProviderSort::changed);
        shop.setOnlyBooks();
        QVERIFY(shop.onlyBook() && !shop.onlyAudio());
        QCOMPARE(notified.count(), 1);

        SavedBooksPageProvider saved;
        saved.init();
        // The saved page reads the books-only choice that the shop page set.
        QVERIFY(saved.onlyBook());

        saved.setOnlyAudio();
        QVERIFY(!saved.onlyBook() && saved.onlyAudio());
        // Second press of the active kind: audio goes off and books stays off.
        saved.setOnlyAudio();
        QVERIFY(!saved.onlyBook() && !saved.onlyAudio());

        // Both kinds were cleared through the saved page, so this first press turns books on and
        // the second turns it off again.
        shop.setOnlyBooks();
        shop.setOnlyBooks();
        QVERIFY(!shop.onlyBook() && !shop.onlyAudio());
    }

    void ordersAndDownloadFiltersSurviveARestart() {
        {
            ShopPageProvider shop;
            shop.init();
            shop.sortItems(Sort::priced);
            BookPageProvider books;
            books.init();
            books.sortItems(Sort::namedA);
            books.toogleOnlyDownloaded(true);
            AudioPageProvider audios;
            audios.init();
            audios.sortItems(Sort::updatedA);
            DiscountedBooksPageProvider discounted;
            discounted.init();
            discounted.sortItems(Sort::named); // not stored
        }
        // Restart alone is not enough: without loadPreferences the new providers would read
        // nothing back.
        platform_->restart();
        loadPreferences();

        ShopPageProvider shop;
        shop.init();
        QCOMPARE(shop.sort(), Sort::priced);
        DiscountedBooksPageProvider discounted;
        discounted.init();
        // The discounted and saved pages come back with the shop's stored order, priced, not the
        // discounted page's own named.
        QCOMPARE(discounted.sort(), Sort::priced);
        SavedBooksPageProvider saved;
        saved.init();
        QCOMPARE(saved.sort(), Sort::priced);
        BookPageProvider books;
        books.init();
        QCOMPARE(books.sort(), Sort::namedA);
        QVERIFY(books.onlyDownloaded());
        AudioPageProvider audios;
        audios.init();
        QCOMPARE(audios.sort(), Sort::updatedA);
        // The audio page's download filter was never set, so it reads back off.
        QVERIFY(!audios.onlyDownloaded());
    }

    void authorsTitlesOrderLivesOnlyWithThePage() {
        {
            AuthorsBooksProvider first;
            first.init();
            first.sortItems(Sort::pricedA);
            QCOMPARE(first.sort(), Sort::pricedA);
        }
        AuthorsBooksProvider next;
        next.init();
        // The order set on the first provider went with it; a new one starts at updated.
        QCOMPARE(next.sort(), Sort::updated);
    }

    void searchIsLowerCased() {
        BookPageProvider books;
        books.setSearch(QStringLiteral("Ötkan KUN"));
        // Lower-casing also covers letters with diacritics and Cyrillic text.
        QCOMPARE(books.search(), QStringLiteral("ötkan kun"));
        ShopPageProvider shop;
        shop.setSeearch(QStringLiteral("ШАМОЛ"));
        QCOMPARE(shop.search(), QStringLiteral("шамол"));
        AuthorsProvider authors;
        authors.setSeearch(QStringLiteral("Abdulla"));
        QCOMPARE(authors.search(), QStringLiteral("abdulla"));
    }

    void searchSurvivesTheKindButtons() {
        ShopPageProvider shop;
        shop.setSeearch(QStringLiteral("Kun"));
        shop.setOnlyBooks();
        // Changing the kind keeps the search text, already lower-cased.
        QCOMPARE(shop.search(), QStringLiteral("kun"));
    }

    void beforeThePreferencesLoadNothingIsReadBack() {
        // Restart without loadPreferences, so the writes below have no effect: books stays off and
        // the next provider starts at updated.
        platform_->restart(); // preferences not loaded yet
        ShopPageProvider shop;
        shop.setOnlyBooks();
        QVERIFY(!shop.onlyBook());
        shop.sortItems(Sort::priced);
        ShopPageProvider next;
        next.init();
        QCOMPARE(next.sort(), Sort::updated);
    }

    // A list is kept by its holder and reads again only after a write to the tables of the
    // titles; the only-Qavmirim setting arranges the answer it has again.
    void catalogueListFollowsItsTablesAndTheOnlyQavmirimSetting() {
        // The counting database is registered under the SQL plugin's name; sql keeps a raw pointer
        // to it after the registry takes ownership.
        auto counting =
            std::make_unique<testing::CountingSqlDatabase>(platform_->databasesFolder());
        testing::CountingSqlDatabase* sql = counting.get();
        platform_->registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(counting));
        loadPreferences();
        testing::storeWorks({{1, QStringLiteral("Саодат йўли")},
                             {2, QStringLiteral("Бошқа муаллиф"), QStringLiteral("book"), 5}});
        ShopPageProvider holder;
        holder.init();
        BookListModel* shop = CatalogueLists::shop(&holder);
        // A second call with the same holder returns the same model, so the list is kept rather
        // than built again.
        QCOMPARE(CatalogueLists::shop(&holder), shop);
        QTRY_COMPARE(shop->rowCount(), 2);
        // Pending library work is drained before each count, so every read the list triggers has
        // already been counted.
        testing::drainLibrary();
        // Only statements containing this text are counted as shop readings.
        const QString shopQuery = QStringLiteral("WHERE purchased=0");
        const qsizetype readings = sql->countContaining(shopQuery);

        Author author;
        author.id = 5;
        author.authorName = QStringLiteral("Муаллиф");
        BooksDao* dao = testing::await(DbSingleton::instance().getDb());
        testing::await(dao->insertAuthorsList({author}));
        testing::drainLibrary();
        // A write to the authors leaves the shop query count unchanged: the held list is not read
        // again.
        QCOMPARE(sql->countContaining(shopQuery), readings);

        // A new work is a write to the titles' tables, so the list reads again, reaches 3 rows and
        // the count rises.
        testing::storeWorks({{3, QStringLiteral("Ҳикмат хазинаси")}});
        QTRY_COMPARE(shop->rowCount(), 3);
        testing::drainLibrary();
        QVERIFY(sql->countContaining(shopQuery) > readings);

        const qsizetype beforeSwitch = sql->countContaining(shopQuery);
        Preferences::instance().setOnlyQavmirim(true);
        QTRY_COMPARE(shop->rowCount(), 2);
        testing::drainLibrary();
        // The rows fall from 3 to 2 while the shop query count stays at beforeSwitch.
        QCOMPARE(sql->countContaining(shopQuery), beforeSwitch);
        testing::drainLibrary();
    }

    // Obtaining the same type returns the held instance; obtaining another type destroys it, which
    // the QPointer shows by turning null.
    void slotKeepsAHolderOfTheSameKindAndDropsAnother() {
        ListHolderSlot slot;
        auto makeBooks = [] { return std::make_unique<BookPageProvider>(); };
        QPointer<BookPageProvider> books = slot.obtain<BookPageProvider>(makeBooks);
        QCOMPARE(slot.obtain<BookPageProvider>(makeBooks), books.data());
        slot.obtain<ShopPageProvider>([] { return std::make_unique<ShopPageProvider>(); });
        QVERIFY(books.isNull());
    }
};

QTEST_MAIN(TestListHolders)
#include "tst_list_holders.moc"
