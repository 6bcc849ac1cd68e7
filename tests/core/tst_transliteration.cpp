/*
 * Tests the Cyrillic–Latin conversions of Translate and the character tables of Transliterator
 * with Qt Test. Data-driven rows pin the exact output of each spelling rule. Two seeded random
 * tests compare the single-scan toCyrilic with a reference made of replace-all passes, and check
 * that toLatin leaves no unit that cyrillicToLatin still answers for. Two exhaustive loops compare
 * the character sets and isVowel with regular expressions or a literal list. init and cleanup give
 * each test its own AppContext.
 */
#include "base/AppContext.h"
#include "text/Translate.h"
#include "text/Transliterator.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace zelvo;

namespace {

// Latin to Cyrillic written out as the plain sequence of replace-all passes that defines it; the
// single-scan conversion must give exactly the same text for any input.
QString toCyrilicByReplacementPasses(QString text) {
    // These pairs run before the letter table so that, for example, "shahar" first becomes "шahar"
    // and only then has its lone h turned into ҳ. Pairs not listed here fall through to single
    // letters, which is why "sH" ends up as "сҲ".
    const std::pair<QStringView, QStringView> digraphsAndSigns[] = {
        {u"sh", u"ш"}, {u"yu", u"ю"}, {u"ya", u"я"}, {u"ch", u"ч"}, {u"Sh", u"Ш"}, {u"Yu", u"Ю"},
        {u"Ya", u"Я"}, {u"Ch", u"Ч"}, {u"SH", u"Ш"}, {u"YU", u"Ю"}, {u"YA", u"Я"}, {u"CH", u"Ч"},
        {u"h", u"ҳ"},  {u"H", u"Ҳ"},  {u"o'", u"ў"}, {u"O'", u"Ў"}, {u"oʹ", u"ў"}, {u"Oʹ", u"Ў"},
        {u"o‘", u"ў"}, {u"O‘", u"Ў"}, {u"oʻ", u"ў"}, {u"Oʻ", u"Ў"}, {u"o`", u"ў"}, {u"O`", u"Ў"},
        {u"g'", u"ғ"}, {u"G'", u"Ғ"}, {u"g‘", u"ғ"}, {u"G‘", u"Ғ"}, {u"g`", u"ғ"}, {u"G`", u"Ғ"},
        {u"gʻ", u"ғ"}, {u"Gʻ", u"Ғ"}, {u"q", u"қ"},  {u"Q", u"Қ"},
    };
    for (const auto& [before, after] : digraphsAndSigns)
        text.replace(before.toString(), after.toString());
    // The four tables are indexed together by lat_up's size, so they must have equal length. Each
    // upper-case entry is replaced before its lower-case one.
    for (std::size_t index = 0; index < Translate::lat_up.size(); ++index) {
        text.replace(Translate::lat_up[index].toString(), Translate::rus_up[index].toString());
        text.replace(Translate::lat_low[index].toString(), Translate::rus_low[index].toString());
    }
    // These passes run on text that is already Cyrillic, so they also act on Cyrillic in the
    // input: "йо" becomes "ё", and both soft signs become ъ.
    const std::pair<QStringView, QStringView> merges[] = {
        {u"йо", u"ё"}, {u"Йо", u"Ё"}, {u"ЙО", u"Ё"}, {u"йе", u"е"},
        {u"Йе", u"Е"}, {u"ЙЕ", u"Е"}, {u"Ь", u"ъ"},  {u"ь", u"ъ"},
    };
    for (const auto& [before, after] : merges)
        text.replace(before.toString(), after.toString());
    return text;
}

// The length is 0 to 11 because bounded's limit is exclusive, so the empty text is drawn too.
// Letters that repeat in the alphabet are drawn more often.
QString randomText(QRandomGenerator& random, QStringView alphabet) {
    const int length = random.bounded(12);
    QString text;
    for (int n = 0; n < length; ++n)
        text.append(alphabet[random.bounded(int(alphabet.size()))]);
    return text;
}

// The patterns are anchored with ^ and $, so a match means this single UTF-16 unit belongs to the
// class.
bool matchesWhole(const QRegularExpression& pattern, char16_t unit) {
    return pattern.match(QString(QChar(unit))).hasMatch();
}

} // namespace

class TestTransliteration : public QObject {
    Q_OBJECT

    std::unique_ptr<AppContext> context_;

private Q_SLOTS:
    void init() { context_ = std::make_unique<AppContext>(); }
    void cleanup() { context_.reset(); }
    void toLatin_data() {
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<QString>("latin");

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plain word") << "Тошкент"
                                    << "Toshkent";
        QTest::newRow("o and g with sign") << "Ўзбекистон ғалаба"
                                           << "Oʻzbekiston gʻalaba";
        QTest::newRow("capital o and g with sign") << "ҒАЛАБА Ўрик"
                                                   << "GʻALABA Oʻrik";
        QTest::newRow("q and h") << "қаҳва"
                                 << "qahva";
        QTest::newRow("non-letters kept") << "«Китоб» 2-жилд!"
                                          << "«Kitob» 2-jild!";

        // Lower-case е is written "ye" at the start or after a space, vowel, comma or ё, and "e"
        // after a consonant. A hyphen right after an е gives plain "e" to the next one.
        QTest::newRow("е at start") << "ер"
                                    << "yer";
        QTest::newRow("е after space") << "янги ер"
                                       << "yangi yer";
        QTest::newRow("е after consonant") << "келди"
                                           << "keldi";
        QTest::newRow("е after vowel") << "поезд"
                                       << "poyezd";
        QTest::newRow("е after comma") << "китоб,ер"
                                       << "kitob,yer";
        QTest::newRow("е after ё is not after a letter") << "ёе"
                                                         << "yoye";
        QTest::newRow("е repeated across hyphen") << "е-е"
                                                  << "ye-e";
        // For capital Е, the next letter's case picks "Ye" or "YE". At the end of a word, as in
        // "ИЕ", the preceding capital picks it.
        QTest::newRow("Е at start before lower case") << "Ер"
                                                      << "Yer";
        QTest::newRow("Е at start before capital") << "ЕР"
                                                   << "YER";
        QTest::newRow("Е after capital consonant") << "КЕЛДИ"
                                                   << "KELDI";
        QTest::newRow("Е after vowel before capital") << "ОЕК"
                                                      << "OYEK";
        QTest::newRow("Е after vowel before lower case") << "ОЕк"
                                                         << "OYek";
        QTest::newRow("Е last after capital vowel") << "ИЕ"
                                                    << "IYE";
        QTest::newRow("Е repeated across hyphen") << "Е-Е"
                                                  << "Ye-E";
        QTest::newRow("ЕЕВ spelt with y") << "ЕЕВ"
                                          << "EYEV";
        QTest::newRow("еев spelt with y") << "еевро"
                                          << "eyevro";

        // ц is written "s" at the start or after a consonant, ё or non-letter, and "ts" after a
        // vowel.
        QTest::newRow("ц at start") << "цирк"
                                    << "sirk";
        QTest::newRow("ц after consonant") << "концерт"
                                           << "konsert";
        QTest::newRow("ц between vowels") << "милиция"
                                          << "militsiya";
        QTest::newRow("ц after ё") << "ёц"
                                   << "yos";
        QTest::newRow("ц after non-letter") << "1ц"
                                            << "1s";
        QTest::newRow("Ц at start") << "Цирк"
                                    << "Sirk";
        QTest::newRow("Ц after vowel") << "АЦ"
                                       << "ATs";

        // A ʼ is put between с and ҳ so the pair cannot be read back as ш. Before х, с stays a
        // plain "s".
        QTest::newRow("сҳ") << "исҳоқ"
                            << "isʼhoq";
        QTest::newRow("Сҳ") << "Сҳ"
                            << "Sʼh";
        QTest::newRow("СҲ") << "СҲ"
                            << "SʼH";
        QTest::newRow("с before х") << "схема"
                                    << "sxema";

        // ъ after ў or ғ adds nothing, because their Latin forms already end in ʻ. Elsewhere ъ
        // becomes ʼ, and ь is dropped.
        QTest::newRow("hard sign after ў") << "мўъжиза"
                                           << "moʻjiza";
        QTest::newRow("hard sign after capital Ў") << "МЎЪЖИЗА"
                                                   << "MOʻJIZA";
        QTest::newRow("hard sign after ғ") << "ғъ"
                                           << "gʻ";
        QTest::newRow("hard sign elsewhere") << "маъно"
                                             << "maʼno";
        QTest::newRow("soft sign dropped") << "альбом"
                                           << "albom";
        QTest::newRow("щ") << "щётка"
                           << "shyotka";

        // Ш, Ч, Я, Ю and Ё take an all-capital digraph when the next letter is a capital or when
        // they come last after a capital. They take title case before lower case or when alone.
        QTest::newRow("Ш in capitals") << "ШАҲАР"
                                       << "SHAHAR";
        QTest::newRow("Ш last after capital") << "ТОШ"
                                              << "TOSH";
        QTest::newRow("Ш before lower case") << "Шаҳар"
                                             << "Shahar";
        QTest::newRow("Ш before comma") << "Ш,"
                                        << "SH,";
        QTest::newRow("Ч before Ў") << "ЧЎЛ"
                                    << "CHOʻL";
        QTest::newRow("Я Ю Ё in capitals") << "ЯНГИ ЮРТ ЁЗ"
                                           << "YANGI YURT YOZ";
        QTest::newRow("Я alone") << "Я"
                                 << "Ya";

        // Latin input is kept, except that a Latin "Ye" also follows the capital rule: "YeS" gives
        // "YES".
        QTest::newRow("Latin passes through") << "Hello, Yes"
                                              << "Hello, Yes";
        QTest::newRow("Latin Ye before capital") << "YeS"
                                                 << "YES";
        QTest::newRow("Latin Ye at end") << "Ye"
                                         << "YE";
    }

    void toLatin() {
        QFETCH(QString, cyrillic);
        QFETCH(QString, latin);
        QCOMPARE(Translate::toLatin(cyrillic), latin);
    }

    void toCyrilic_data() {
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("cyrillic");

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("h") << "shahar"
                           << "шаҳар";
        QTest::newRow("o and g with apostrophe") << "o'g'il"
                                                 << "ўғил";
        QTest::newRow("apostrophe is hard sign") << "ma'no"
                                                 << "маъно";
        QTest::newRow("lone apostrophe") << "'"
                                         << "ъ";
        QTest::newRow("lone e") << "tez"
                                << "тэз";
        QTest::newRow("capital E") << "Ekran"
                                   << "Экран";
        QTest::newRow("q") << "Qo'qon"
                           << "Қўқон";

        // Every o-sign the reference lists gives ў. U+02B9 is listed after o but not after g, so
        // "gʹ" keeps the sign after г.
        QTest::newRow("o with every sign") << "oʹ o‘ oʻ o` O' Oʻ"
                                           << "ў ў ў ў Ў Ў";
        QTest::newRow("g with every sign") << "g‘ g` gʻ G'"
                                           << "ғ ғ ғ Ғ";
        QTest::newRow("g with U+02B9 kept") << "gʹ"
                                            << "гʹ";

        QTest::newRow("digraphs lower") << "sh ch yu ya"
                                        << "ш ч ю я";
        QTest::newRow("digraphs title case") << "Sh Ch Yu Ya"
                                             << "Ш Ч Ю Я";
        QTest::newRow("digraphs capitals") << "SHAHAR CHOYXONA"
                                           << "ШАҲАР ЧОЙХОНА";
        QTest::newRow("mixed case digraph") << "sH"
                                            << "сҲ";
        QTest::newRow("ye and yo") << "yer Yo yol"
                                   << "ер Ё ёл";
        QTest::newRow("y before o with sign") << "yo'l Yo'l"
                                              << "йўл Йўл";
        QTest::newRow("YO merges") << "YO"
                                   << "Ё";
        QTest::newRow("YE does not merge") << "YE"
                                           << "ЙЭ";
        QTest::newRow("short i merges twice") << "Yye"
                                              << "Е";
        QTest::newRow("y alone") << "yil"
                                 << "йил";

        // "ts" and "shch" have no entries of their own, so each splits into the pairs and letters
        // it is made of.
        QTest::newRow("ts is two letters") << "tsirk"
                                           << "тсирк";
        QTest::newRow("shch is sh and ch") << "shchi"
                                           << "шчи";
        // C and w have no entry in the table, so they stay Latin among the Cyrillic output.
        QTest::newRow("c and w kept") << "Cinema w"
                                      << "Cинэма w";
        QTest::newRow("quotation mark kept") << "\"kitob\""
                                             << "\"китоб\"";

        QTest::newRow("Cyrillic йо merges") << "йо"
                                            << "ё";
        QTest::newRow("Cyrillic soft sign") << "Ь ь"
                                            << "ъ ъ";
        QTest::newRow("Cyrillic kept") << "Китоб"
                                       << "Китоб";
    }

    // Each row checks both the real conversion and the reference, so these rows also keep the
    // reference honest.
    void toCyrilic() {
        QFETCH(QString, latin);
        QFETCH(QString, cyrillic);
        QCOMPARE(Translate::toCyrilic(latin), cyrillic);
        QCOMPARE(toCyrilicByReplacementPasses(latin), cyrillic);
    }

    void toCyrilicEqualsReplacementPassesOnAnyText() {
        // Letters, signs and Cyrillic letters whose order of replacement matters.
        const QStringView alphabet = u"yYyYoOoOeEeEsSsShHhHcCuUaAgGqQtTbw'ʹ‘ʻ`\"йЙоОеЕьЬ -,";
        // The fixed seed makes a failing text reproducible. The first mismatch stops the test and
        // names the input, the actual text and the expected text.
        QRandomGenerator random(20260101);
        for (int round = 0; round < 50000; ++round) {
            const QString text = randomText(random, alphabet);
            const QString expected = toCyrilicByReplacementPasses(text);
            if (Translate::toCyrilic(text) != expected)
                QFAIL(qPrintable(QStringLiteral("\"%1\" gives \"%2\", expected \"%3\"")
                                     .arg(text, Translate::toCyrilic(text), expected)));
        }
    }

    // After toLatin, no unit of the output may be one that cyrillicToLatin answers for.
    void toLatinConvertsEveryCyrillicLetterOfAnyText() {
        // Letters whose rules look at their neighbours, their neighbours, and Latin look-alikes.
        const QStringView alphabet = u"еЕцЦсСҳҲшШяЯчЧюЮёЁъЪьЬғҒўЎқҚаиоуэбвкЕЕВвее, -YeAZ";
        const Transliterator& transliterator = Transliterator::instance();
        // A seed separate from the toCyrilic test, so each test draws its own texts.
        QRandomGenerator random(20260102);
        for (int round = 0; round < 20000; ++round) {
            const QString text = randomText(random, alphabet);
            const QString latin = Translate::toLatin(text);
            for (QChar unit : latin) {
                if (transliterator.cyrillicToLatin(unit.unicode()))
                    QFAIL(qPrintable(QStringLiteral("\"%1\" gives \"%2\"").arg(text, latin)));
            }
        }
    }

    // Inside the brackets the commas are literal, so ',' is a member of the first three classes.
    // The range А-Я covers U+0410 to U+042F and leaves out Ё and ё, so cyrillicLetterPattern must
    // leave them out too.
    void characterClassesMatchTheirPatterns() {
        const Transliterator& transliterator = Transliterator::instance();
        const std::pair<const CharacterSet*, QRegularExpression> classes[] = {
            {&transliterator.cyrillicLetterPattern,
             QRegularExpression(QStringLiteral("^[А-Яа-я,Ҳ,ҳ,Ғ,ғ,Ў,ў,Қ,қ]+$"))},
            {&transliterator.upperCyrillicPattern,
             QRegularExpression(QStringLiteral("^[А-Я,Ҳ,Ғ,Ў,Қ]+$"))},
            {&transliterator.vowelPattern,
             QRegularExpression(QStringLiteral("^[А,И,О,У,Ў,Ю,Э,Я,Ё,а,и,о,у,ў,ю,э,я,ё]+$"))},
            {&transliterator.upperLatinPattern, QRegularExpression(QStringLiteral("^[A-Z]+$"))},
        };
        for (const auto& [characterSet, pattern] : classes) {
            // The counter is char32_t so the loop can pass 0xFFFF and stop; a char16_t counter
            // would wrap to 0. Lone surrogates are skipped because they do not form a valid
            // one-unit string.
            for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
                if (QChar::isSurrogate(unit))
                    continue;
                const auto codeUnit = static_cast<char16_t>(unit);
                if (characterSet->contains(codeUnit) != matchesWhole(pattern, codeUnit))
                    QFAIL(qPrintable(QStringLiteral("U+%1 against %2")
                                         .arg(int(unit), 4, 16, QLatin1Char('0'))
                                         .arg(pattern.pattern())));
            }
        }
    }

    // The fourteen are а, е, ё, и, я, ю and о in both cases. This is not vowelPattern: у, э and ў
    // are absent and е is present. The range below 0x500 covers ASCII, Latin-1 and the basic
    // Cyrillic block.
    void isVowelKnowsOnlyItsFourteenLetters() {
        const QString vowels = QStringLiteral("аАеЕёЁиИяЯюЮоО");
        for (char16_t unit = 0; unit < 0x500; ++unit)
            QCOMPARE(Transliterator::isVowel(unit), vowels.contains(QChar(unit)));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTransliteration)
#include "tst_transliteration.moc"
