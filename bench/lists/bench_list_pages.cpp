// Milliseconds per run of what a list page does on every rebuild: its category's library query,
// the search and only-Qavmirim filters and the sort by title, on 10 000 and 50 000 titles.
#include "AwaitTask.h"
#include "CatalogueFixture.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "catalogue/BookListExtensions.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/PageExtentions.h"
#include "platform/SqlDatabasePlugin.h"
#include "settings/Preferences.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace zelvo;

namespace {

std::unique_ptr<testing::TestPlatform> testPlatform;

// The name order of the Uzbek Cyrillic interface.
const QLocale uzbekCyrillic(QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan);

BooksDao& catalogue(int titles) {
    static std::map<int, std::unique_ptr<AppDatabase>> libraries;
    auto& database = libraries[titles];
    if (!database) {
        database = testing::await(AppDatabase::build(QStringLiteral("lists-%1.db").arg(titles)));
        testing::await(
            bench::CatalogueFixture(titles).fill(database->booksDao(), database->configDao()));
    }
    return database->booksDao();
}

// What the list state holders keep of a query's rows: the records that pass the search and
// the only-Qavmirim test, sorted. The passing records are copied out, so the query's answer,
// which may be shared with the library's remembered lists, is never copied whole.
QList<Items> filterAndSort(const QList<Items>& rows, const QString& search) {
    QList<Items> shown;
    TitleSearch titleSearch(search);
    for (const Items& item : rows) {
        if (item.searchContains(titleSearch) && item.searchQavmirimMode())
            shown.append(item);
    }
    BookListExtensions::sorting(shown, Sort::named, uzbekCyrillic);
    return shown;
}

// One case of the page pipeline: the search text and the only-Qavmirim mode. "kitob" matches
// no generated title, so little is left to sort; "kunlar" with the mode off keeps every row.
struct Filtering {
    const char* name;
    QString search;
    bool onlyQavmirim;
};

// A rebuild right after a write to the library (a synchronisation, a saved title) runs the
// query itself; a rebuild with nothing written since is answered from the remembered list.
enum class Library { justWritten, unchanged };

void pagePipeline(benchmark::State& state, Pages page, const Filtering& filtering,
                  Library library) {
    BooksDao& dao = catalogue(int(state.range(0)));
    Preferences::instance().setOnlyQavmirim(filtering.onlyQavmirim);
    qsizetype rows = 0;
    qsizetype shown = 0;
    if (library == Library::unchanged)
        testing::await(PageExtentions::getQuery(page, &dao)); // the first run after the write
    for (auto _ : state) {
        if (library == Library::justWritten) {
            state.PauseTiming();
            testing::await(dao.deleteAudio(-1)); // a write that changes no row
            state.ResumeTiming();
        }
        const auto list = testing::await(PageExtentions::getQuery(page, &dao));
        rows = list->size();
        const QList<Items> shownList = filterAndSort(*list, filtering.search);
        shown = shownList.size();
        benchmark::DoNotOptimize(shownList.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["shown"] = double(shown);
}

// The steps alone, over the shop's rows queried once. The copy each step works on is made and
// freed outside the timing; filterAndSortOnly includes freeing the records it shows.
QList<Items> shopRows(benchmark::State& state, const Filtering& filtering) {
    BooksDao& dao = catalogue(int(state.range(0)));
    Preferences::instance().setOnlyQavmirim(filtering.onlyQavmirim);
    return *testing::await(PageExtentions::getQuery(Pages::shop, &dao));
}

void filterOnly(benchmark::State& state, const Filtering& filtering) {
    const QList<Items> rows = shopRows(state, filtering);
    for (auto _ : state) {
        qsizetype passing = 0;
        for (const Items& item : rows)
            passing += item.searchContains(filtering.search) && item.searchQavmirimMode();
        benchmark::DoNotOptimize(passing);
    }
    state.counters["rows"] = double(rows.size());
}

void sortOnly(benchmark::State& state, const Filtering& filtering) {
    const QList<Items> rows = shopRows(state, filtering);
    QList<Items> list;
    for (auto _ : state) {
        state.PauseTiming();
        list = rows; // frees the previous run's records outside the timing
        list.detach();
        state.ResumeTiming();
        BookListExtensions::sorting(list, Sort::named, uzbekCyrillic);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows.size());
}

void filterAndSortOnly(benchmark::State& state, const Filtering& filtering) {
    const QList<Items> rows = shopRows(state, filtering);
    for (auto _ : state) {
        const QList<Items> shown = filterAndSort(rows, filtering.search);
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["rows"] = double(rows.size());
}

const std::pair<const char*, Pages> pages[] = {
    {"allBooks", Pages::allBooks},
    {"allAudios", Pages::allAudios},
    {"qvBooks", Pages::qvBooks},
    {"qvAudios", Pages::qvAudios},
    {"shop", Pages::shop},
    {"audio", Pages::audio},
    {"book", Pages::book},
    {"qavmirBooks", Pages::qavmirBooks},
    {"qavmirAudio", Pages::qavmirAudio},
};

const Filtering filterings[] = {
    {"kitob+onlyQavmirim", QStringLiteral("kitob"), true},
    {"kunlar+all", QStringLiteral("kunlar"), false},
};

void registerPages() {
    for (const auto& [libraryName, library] : {std::pair{"afterWrite", Library::justWritten},
                                               std::pair{"unchanged", Library::unchanged}}) {
        for (const Filtering& filtering : filterings) {
            for (const auto& [name, page] : pages) {
                benchmark::RegisterBenchmark(
                    (std::string("page/") + name + "/" + filtering.name + "/" + libraryName)
                        .c_str(),
                    [page = page, &filtering, library = library](benchmark::State& state) {
                        pagePipeline(state, page, filtering, library);
                    })
                    ->Arg(10000)
                    ->Arg(50000)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    using Step = void (*)(benchmark::State&, const Filtering&);
    const std::pair<const char*, Step> steps[] = {
        {"filterOnly", filterOnly},
        {"sortOnly", sortOnly},
        {"filterAndSortOnly", filterAndSortOnly},
    };
    for (const Filtering& filtering : filterings) {
        for (const auto& [name, step] : steps) {
            benchmark::RegisterBenchmark(
                (std::string(name) + "/shop/" + filtering.name).c_str(),
                [step = step, &filtering](benchmark::State& state) { step(state, filtering); })
                ->Arg(10000)
                ->Arg(50000)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testPlatform = std::make_unique<testing::TestPlatform>();
    testing::await(Preferences::instance().init());
    registerPages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testPlatform.reset();
    return 0;
}
