#include "Translate.h"

#include "Transliterator.h"

#include <bitset>

namespace zelvo {
namespace {

// Latin to Cyrillic is defined as a fixed sequence of replace-all passes (digraphs, h, o and g
// with a sign, q, the letter lists in index order, then the short-i merges). None of the earlier
// passes produces text that a later pass would match, and their patterns never overlap except
// where noted below, so one left-to-right scan that gives each position to the earliest pass
// reaches the same result without running some hundred passes over every query.

constexpr std::size_t asciiSize = 0x80;

struct Conversion {
    char16_t letter;
    int consumed;
};

// What one ASCII character becomes on its own, and which characters need to see the next ones:
// the first letters of the digraphs, "o" and "g" before a sign, "y" before "e" or "o".
struct LatinLetterTable {
    std::array<char16_t, asciiSize> letters{};
    std::bitset<asciiSize> needsContext;
};

// The first index of the lists that names a single letter takes all of it, so "Y" is "Й" (not
// "Ы") and the apostrophe is the soft sign. "h" and "q" are replaced before the lists.
const LatinLetterTable& latinLetterTable() {
    static const LatinLetterTable table = [] {
        LatinLetterTable built;
        auto add = [&built](QStringView latin, QStringView cyrillic) {
            if (latin.size() != 1 || cyrillic.size() != 1)
                return;
            const char16_t unit = latin.front().unicode();
            if (unit < asciiSize && built.letters[unit] == 0)
                built.letters[unit] = cyrillic.front().unicode();
        };
        for (std::size_t index = 0; index < Translate::lat_up.size(); ++index) {
            add(Translate::lat_up[index], Translate::rus_up[index]);
            add(Translate::lat_low[index], Translate::rus_low[index]);
        }
        built.letters[u'h'] = u'ҳ';
        built.letters[u'H'] = u'Ҳ';
        built.letters[u'q'] = u'қ';
        built.letters[u'Q'] = u'Қ';
        for (char16_t unit : {u's', u'c', u'y', u'S', u'C', u'Y', u'o', u'O', u'g', u'G'})
            built.needsContext.set(unit);
        return built;
    }();
    return table;
}

char16_t digraphLetter(char16_t first, char16_t second) {
    switch (first) {
    case u's':
        return second == u'h' ? u'ш' : 0;
    case u'c':
        return second == u'h' ? u'ч' : 0;
    case u'y':
        return second == u'u' ? u'ю' : second == u'a' ? u'я' : 0;
    case u'S':
        return second == u'h' || second == u'H' ? u'Ш' : 0;
    case u'C':
        return second == u'h' || second == u'H' ? u'Ч' : 0;
    case u'Y':
        return second == u'u' || second == u'U'   ? u'Ю'
               : second == u'a' || second == u'A' ? u'Я'
                                                  : 0;
    default:
        return 0;
    }
}

// Signs typed for the apostrophe of "oʻ": U+0027, U+02B9, U+2018, U+02BB and U+0060.
bool isSignAfterO(char16_t unit) {
    return unit == u'\'' || unit == u'ʹ' || unit == u'‘' || unit == u'ʻ' || unit == u'`';
}

// Signs typed for the apostrophe of "gʻ": as for "oʻ" but without U+02B9.
bool isSignAfterG(char16_t unit) {
    return unit == u'\'' || unit == u'‘' || unit == u'ʻ' || unit == u'`';
}

// A letter that may join the characters after it.
Conversion convertInContext(char16_t unit, char16_t next, char16_t afterNext) {
    if (const char16_t digraph = digraphLetter(unit, next))
        return {digraph, 2};
    switch (unit) {
    case u'o':
    case u'O':
        if (isSignAfterO(next))
            return {unit == u'o' ? u'ў' : u'Ў', 2};
        break;
    case u'g':
    case u'G':
        if (isSignAfterG(next))
            return {unit == u'g' ? u'ғ' : u'Ғ', 2};
        break;
    case u'y':
    case u'Y':
        // "ye" and "yo" come before the single letters; an "o" that carries a sign is already "ў".
        if (next == u'e')
            return {unit == u'y' ? u'е' : u'Е', 2};
        if (next == u'o' && !isSignAfterO(afterNext))
            return {unit == u'y' ? u'ё' : u'Ё', 2};
        break;
    default:
        break;
    }
    const char16_t letter = latinLetterTable().letters[unit];
    return {letter != 0 ? letter : unit, 1};
}

// Replaces, left to right and without overlaps, every pair first+second by one letter.
void replacePair(QString& text, char16_t first, char16_t second, char16_t replacement) {
    const qsizetype size = text.size();
    QChar* units = text.data();
    qsizetype write = 0;
    for (qsizetype read = 0; read < size; ++read) {
        if (units[read] == first && read + 1 < size && units[read + 1] == second) {
            units[write++] = replacement;
            ++read;
        } else {
            units[write++] = units[read];
        }
    }
    text.truncate(write);
}

// A short i before o or e (from "y" before a letter the earlier passes left alone, or typed in
// Cyrillic) merges into one letter. Each merge runs over the result of the one before, so
// "Ййе" ends as "Е". Merges never produce a short i, so those of an absent one are skipped.
void mergeShortI(QString& text, bool hasSmall, bool hasCapital) {
    if (hasSmall)
        replacePair(text, u'й', u'о', u'ё');
    if (hasCapital) {
        replacePair(text, u'Й', u'о', u'Ё');
        replacePair(text, u'Й', u'О', u'Ё');
    }
    if (hasSmall)
        replacePair(text, u'й', u'е', u'е');
    if (hasCapital) {
        replacePair(text, u'Й', u'е', u'Е');
        replacePair(text, u'Й', u'Е', u'Е');
    }
}

} // namespace

QString Translate::toLatin(const QString& text) {
    return Transliterator::instance().convertCyrlToLatin(text);
}

QString Translate::toCyrilic(const QString& text) {
    const LatinLetterTable& table = latinLetterTable();
    const QChar* const units = text.constData();
    const qsizetype size = text.size();
    auto unitAt = [units, size](qsizetype index) -> char16_t {
        return index < size ? units[index].unicode() : char16_t(0);
    };
    // Every conversion consumes at least one unit and yields one, so the result is never longer.
    QString cyrillic(size, Qt::Uninitialized);
    QChar* const start = cyrillic.data();
    QChar* out = start;
    bool hasSmallShortI = false;
    bool hasCapitalShortI = false;
    for (qsizetype index = 0; index < size;) {
        const char16_t unit = units[index].unicode();
        Conversion conversion{unit, 1};
        if (unit < asciiSize) {
            if (table.needsContext[unit])
                conversion = convertInContext(unit, unitAt(index + 1), unitAt(index + 2));
            else if (table.letters[unit] != 0)
                conversion.letter = table.letters[unit];
        }
        char16_t letter = conversion.letter;
        // Every soft sign, typed or from an apostrophe, ends as the hard sign.
        if (letter == u'Ь' || letter == u'ь')
            letter = u'ъ';
        hasSmallShortI = hasSmallShortI || letter == u'й';
        hasCapitalShortI = hasCapitalShortI || letter == u'Й';
        *out++ = QChar(letter);
        index += conversion.consumed;
    }
    cyrillic.truncate(out - start);
    if (hasSmallShortI || hasCapitalShortI)
        mergeShortI(cyrillic, hasSmallShortI, hasCapitalShortI);
    return cyrillic;
}

} // namespace zelvo
