// Milliseconds per run of each catalogue list query, on 10 000 and 50 000 titles: the query
// itself, read and decoded (no answer kept from an earlier run), and the answer of the shop's
// list after a write of one title's price, which reads that title again.
#include "AwaitTask.h"
#include "CatalogueFixture.h"
#include "SqliteDatabasePlugin.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/CatalogueListCache.h"
#include "library/LibraryTables.h"
#include "platform/SqlDatabasePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

using namespace zelvo;

namespace {

// Made in main before either catalogue is built, and reset only after the benchmarks end;
// indexedCatalogueDatabase takes its databases folder from it.
std::unique_ptr<testing::TestPlatform> testPlatform;

// Each title count is built and filled once, on its first request. The same database then serves
// every later call until the program ends. The fill may take up to five minutes.
AppDatabase& catalogueDatabase(int titles) {
    static std::map<int, std::unique_ptr<AppDatabase>> libraries;
    auto& database = libraries[titles];
    if (!database) {
        database =
            testing::await(AppDatabase::build(QStringLiteral("catalogue-%1.db").arg(titles)));
        testing::await(
            bench::CatalogueFixture(titles).fill(database->booksDao(), database->configDao()),
            std::chrono::minutes(5));
    }
    return *database;
}

// A copy of the catalogue with an index on the catalogue rows' update time, which the lists'
// ORDER BY can follow instead of sorting every joined row.
AppDatabase& indexedCatalogueDatabase(int titles) {
    // Copies the plain catalogue with SQLite's VACUUM INTO, which needs its target file absent or
    // empty. It then opens the copy and adds the index there, so the plain catalogue stays without
    // it.
    static std::map<int, std::unique_ptr<AppDatabase>> libraries;
    auto& database = libraries[titles];
    if (!database) {
        auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
        const QString fileName = QStringLiteral("catalogue-%1-indexed.db").arg(titles);
        const QString path = testPlatform->databasesFolder() + QLatin1Char('/') + fileName;
        testing::await(sql.execute(catalogueDatabase(titles).handle(),
                                   QStringLiteral("VACUUM INTO ?1"), {path}));
        database = testing::await(AppDatabase::build(fileName));
        testing::await(sql.execute(database->handle(),
                                   QStringLiteral("CREATE INDEX items_updated ON Items(updated)")));
    }
    return *database;
}

using ListQuery = std::function<QCoro::Task<QList<Items>>(BooksDao&)>;

// indexed picks the copy with the index; rows reports the size of the last run's answer.
void runListQuery(benchmark::State& state, const ListQuery& query, bool indexed = false) {
    const int titles = int(state.range(0));
    AppDatabase& database = indexed ? indexedCatalogueDatabase(titles) : catalogueDatabase(titles);
    qsizetype rows = 0;
    for (auto _ : state) {
        // Answers are kept until a write changes them: each run asks through an access object
        // that keeps none yet, so the figure is the query's.
        state.PauseTiming();
        // The cache and the access object are built with timing paused. Their destruction, and
        // that of items, falls inside the timed span at the end of each iteration.
        CatalogueListCache nothingKept;
        BooksDao unkept(database, nothingKept);
        state.ResumeTiming();
        const QList<Items> items = testing::await(query(unkept));
        rows = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["rows"] = double(rows);
}

// The shop's list asked again right after the synchronisation stored a new price of one title.
void afterOnePriceWrite(benchmark::State& state) {
    // Takes the title in the middle of the not-purchased list, so the write lands on a row that
    // list returns. Its fixture row is at id - 1 because ids count from 1 in index order. The
    // shared booksDao is used, so each timed read follows a write that changed one of its rows.
    // The new prices stay in the catalogue for the benchmarks registered after this one.
    const int titles = int(state.range(0));
    BooksDao& dao = catalogueDatabase(titles).booksDao();
    const QList<Items> listed = testing::await(dao.getAllNotPurchased());
    Items changed =
        bench::CatalogueFixture(titles).syncedItems()[*listed[listed.size() / 2].id - 1];
    int price = 1000;
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A price not stored before, so every write changes the row: 1001 on the first run, 1002
        // on the second.
        changed.pricesum = QString::number(++price);
        testing::await(dao.insertList({changed}));
        state.ResumeTiming();
        const QList<Items> items = testing::await(dao.getAllNotPurchased());
        rows = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["rows"] = double(rows);
}

// The same statement without turning rows into records, to show what the decoding costs.
const QString notPurchasedSql = QStringLiteral(
    "SELECT * FROM items Inner join contents on items.id = contents.id Left Join BookKey on "
    "items.id = bookKey.bookId WHERE purchased=0 and contents.lang != 'qq' or purchased=0 and "
    "iscampaign = 0 and contents.lang != 'qq' ORDER BY updated DESC");

// Times the statement through the plugin alone; the result is dropped each run and no records are
// built.
void executeOnly(benchmark::State& state) {
    AppDatabase& database = catalogueDatabase(int(state.range(0)));
    auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
    for (auto _ : state) {
        const auto result = testing::await(sql.execute(database.handle(), notPurchasedSql));
        benchmark::DoNotOptimize(result.rowCount);
    }
}

// The statement runs once, untimed; each run decodes that same result into Items records, so this
// figure and executeOnly's split the query's cost.
void decodeOnly(benchmark::State& state) {
    AppDatabase& database = catalogueDatabase(int(state.range(0)));
    auto& sql = requirePlugin<platform::SqlDatabasePlugin>();
    const auto result = testing::await(sql.execute(database.handle(), notPurchasedSql));
    for (auto _ : state) {
        const QList<Items> items = library::itemsTable().readAll(result);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["rows"] = double(result.rowCount);
}

void registerListQueries() {
    // std::function takes a member function pointer and calls it on the BooksDao& it is given.
    // getAuthorsBooks needs an argument, so it gets a lambda with the name the fixture gives
    // author 2.
    const std::pair<const char*, ListQuery> queries[] = {
        {"getAllNotPurchased", &BooksDao::getAllNotPurchased},
        {"getDiscountedBooks", &BooksDao::getDiscountedBooks},
        {"getQavmirimAudios", &BooksDao::getQavmirimAudios},
        {"getQavmirimBooks", &BooksDao::getQavmirimBooks},
        {"getAllBooksPurchasedUpDesc", &BooksDao::getAllBooksPurchasedUpDesc},
        {"getAllAudiosPurchasedUpDesc", &BooksDao::getAllAudiosPurchasedUpDesc},
        {"getQoravelAudio", &BooksDao::getQoravelAudio},
        {"getQoravel", &BooksDao::getQoravel},
        {"getAllAudiosNOTPurchased", &BooksDao::getAllAudiosNOTPurchased},
        {"getAllBooksNotPurchased", &BooksDao::getAllBooksNotPurchased},
        {"getSaved", &BooksDao::getSaved},
        {"getReadedBooks", &BooksDao::getReadedBooks},
        {"getAuthorsBooks", [](BooksDao& dao) { return dao.getAuthorsBooks("Муаллиф 2"); }},
    };
    for (const auto& [name, query] : queries) {
        // Each query runs on 10 000 and 50 000 titles; UseRealTime reports wall-clock time, which
        // includes the time spent waiting inside await.
        benchmark::RegisterBenchmark(
            (std::string("BooksDao/") + name).c_str(),
            [query](benchmark::State& state) { runListQuery(state, query); })
            ->Arg(10000)
            ->Arg(50000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // Only getAllNotPurchased is also timed against the indexed copy.
    benchmark::RegisterBenchmark(
        "BooksDao/getAllNotPurchased/withUpdatedIndex",
        [](benchmark::State& state) { runListQuery(state, &BooksDao::getAllNotPurchased, true); })
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BooksDao/getAllNotPurchased/afterOnePriceWrite",
                                 afterOnePriceWrite)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("getAllNotPurchased/executeOnly", executeOnly)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("getAllNotPurchased/decodeOnly", decodeOnly)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

// Both catalogue sizes, plain and indexed, are built before registration so that no building is
// timed. The static maps of databases outlive main and are destroyed after testPlatform is reset.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testPlatform = std::make_unique<testing::TestPlatform>();
    // Build both catalogues before anything is timed.
    for (int titles : {10000, 50000}) {
        catalogueDatabase(titles);
        indexedCatalogueDatabase(titles);
    }
    registerListQueries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testPlatform.reset();
    return 0;
}
