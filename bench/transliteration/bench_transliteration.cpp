// Converts 10 000 generated catalogue titles in each direction with our transliteration and,
// as a reference point, with ICU's general Cyrillic/Latin transliterators on the same titles.

#include "base/AppContext.h"
#include "text/Translate.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <random>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <vector>

using namespace zelvo;

namespace {

// Each benchmark iteration converts all 10 000 titles once.
constexpr int titleCount = 10000;

// Words chosen for the letters the rules treat specially: ў қ ғ ҳ, е at word starts and after
// vowels, ц after vowels and consonants, hard signs (also after ў and ғ), "сҳ", щ and ь.
const char16_t* const words[] = {
    u"ўзбек",    u"қўшиқ",    u"ғалаба", u"ҳикоя",    u"ер",      u"елка",   u"ешик",  u"эртак",
    u"милиция",  u"концерт",  u"цирк",   u"маъно",    u"мўъжиза", u"таъсир", u"шеър",  u"санъат",
    u"исҳоқ",    u"тоғ",      u"боғ",    u"қизлар",   u"ёшлик",   u"юрак",   u"янги",  u"китоб",
    u"дунё",     u"ватан",    u"севги",  u"йўл",      u"шаҳар",   u"қишлоқ", u"оила",  u"поезд",
    u"соат",     u"ҳаёт",     u"бахт",   u"ғазал",    u"эҳтиёт",  u"тўй",    u"дарё",  u"чўл",
    u"баҳор",    u"қуёш",     u"юлдуз",  u"кеча",     u"сўз",     u"мактуб", u"девон", u"тарих",
    u"мусиқа",   u"эсҳол",    u"ғъ",     u"ўъ",       u"щётка",   u"альбом", u"еевро", u"ёзувчи",
    u"ўқитувчи", u"қиссалар", u"асрлар", u"ҳаётнома",
};

// With a fixed seed, every run yields the same titles. One title in 10 is all capitals, and each
// has 2 + pick(5), that is 2 to 6, words. A separator is ", " one time in 7, otherwise a space.
// One title in 8 ends with a volume number from 1 to 5, as in " 3-жилд".
class TitleGenerator {
public:
    explicit TitleGenerator(std::uint32_t seed) : random_(seed) {}

    QString next() {
        const bool inCapitals = pick(10) == 0;
        const int wordCount = 2 + pick(5);
        QString title;
        for (int index = 0; index < wordCount; ++index) {
            if (index > 0)
                title += pick(7) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            QString word = QString::fromUtf16(words[pick(std::size(words))]);
            // Every listed word starts with a single UTF-16 unit, so raising word[0] capitalises
            // the whole first letter.
            if (index == 0)
                word[0] = word[0].toUpper();
            title += word;
        }
        if (pick(8) == 0)
            title += QStringLiteral(" %1-жилд").arg(1 + pick(5));
        return inCapitals ? title.toUpper() : title;
    }

private:
    // Reduces the generator's own output, which is the same on every platform (the standard
    // distributions are not).
    int pick(std::size_t bound) { return static_cast<int>(random_() % bound); }

    std::mt19937 random_;
};

const QStringList& cyrillicTitles() {
    // The static is built on the first call only, so both benchmarks in each direction convert the
    // same list.
    static const QStringList titles = [] {
        TitleGenerator generator(20261216);
        QStringList generated;
        generated.reserve(titleCount);
        for (int index = 0; index < titleCount; ++index)
            generated.append(generator.next());
        return generated;
    }();
    return titles;
}

// The same titles as a reader would type them: Latin, with the plain apostrophe for every other
// o and g sign.
const QStringList& latinTitles() {
    static const QStringList titles = [] {
        QStringList converted;
        converted.reserve(titleCount);
        for (int index = 0; index < titleCount; ++index) {
            QString latin = Translate::toLatin(cyrillicTitles()[index]);
            // Even indices get the plain apostrophe, so 5 000 titles use it and 5 000 keep the ʻ
            // sign.
            if (index % 2 == 0)
                latin.replace(QChar(u'ʻ'), QChar(u'\''));
            converted.append(latin);
        }
        return converted;
    }();
    return titles;
}

// The copies are made before timing, so the QString-to-ICU conversion is not measured. Both types
// hold UTF-16, so the units pass through unchanged, and the length counts UTF-16 units.
std::vector<icu::UnicodeString> icuCopies(const QStringList& titles) {
    std::vector<icu::UnicodeString> copies;
    copies.reserve(titles.size());
    for (const QString& title : titles)
        copies.emplace_back(reinterpret_cast<const UChar*>(title.utf16()),
                            static_cast<int32_t>(title.size()));
    return copies;
}

double averageLength(const QStringList& titles) {
    qsizetype units = 0;
    for (const QString& title : titles)
        units += title.size();
    // This divides by the title count, so an empty list gives NaN.
    return double(units) / double(titles.size());
}

void reportPerTitle(benchmark::State& state, const QStringList& titles) {
    state.SetItemsProcessed(state.iterations() * titles.size());
    // The rate is 10 000 × iterations ÷ time, and inverting it gives time per title: 10 iterations
    // in 0.5 s is 200 000 titles per second, or 5 µs per title.
    state.counters["per_title"] =
        benchmark::Counter(double(titles.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
    state.counters["units_per_title"] = averageLength(titles);
}

template <QString (*convert)(const QString&)>
void convertWithTranslate(benchmark::State& state, const QStringList& titles) {
    for (auto _ : state) {
        for (const QString& title : titles)
            benchmark::DoNotOptimize(convert(title));
    }
    reportPerTitle(state, titles);
}

void convertWithIcu(benchmark::State& state, const char* id, const QStringList& titles) {
    UErrorCode status = U_ZERO_ERROR;
    // The transliterator is created once, outside the timed loop.
    std::unique_ptr<icu::Transliterator> transliterator(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    // An ICU build without this transform marks the benchmark as skipped with an error instead of
    // reporting no time.
    if (U_FAILURE(status) || !transliterator) {
        state.SkipWithError("ICU transliterator unavailable");
        return;
    }
    const std::vector<icu::UnicodeString> sources = icuCopies(titles);
    for (auto _ : state) {
        for (const icu::UnicodeString& source : sources) {
            // transliterate rewrites its argument in place, so each pass works on a fresh copy of
            // the source. That copy is inside the timing.
            icu::UnicodeString text(source);
            transliterator->transliterate(text);
            benchmark::DoNotOptimize(text);
        }
    }
    reportPerTitle(state, titles);
}

void BM_TranslateToLatin(benchmark::State& state) {
    convertWithTranslate<&Translate::toLatin>(state, cyrillicTitles());
}

void BM_IcuCyrillicLatin(benchmark::State& state) {
    convertWithIcu(state, "Cyrillic-Latin", cyrillicTitles());
}

void BM_TranslateToCyrilic(benchmark::State& state) {
    convertWithTranslate<&Translate::toCyrilic>(state, latinTitles());
}

void BM_IcuLatinCyrillic(benchmark::State& state) {
    convertWithIcu(state, "Latin-Cyrillic", latinTitles());
}

} // namespace

BENCHMARK(BM_TranslateToLatin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuCyrillicLatin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateToCyrilic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuLatinCyrillic)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The context is created before any benchmark runs and lives until all have finished.
    zelvo::AppContext context; // keeps the transliterator
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
