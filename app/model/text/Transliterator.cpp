#include "Transliterator.h"

#include "base/AppContext.h"

#include <QChar>
#include <QLoggingCategory>

namespace zelvo {
namespace {

// Every conversion, when enabled with QT_LOGGING_RULES="zelvo.transliteration.debug=true".
Q_LOGGING_CATEGORY(logTransliteration, "zelvo.transliteration", QtInfoMsg)

struct LetterPair {
    char16_t cyrillic;
    QStringView latin;
};

// U+02BC marks the hard sign and the "s" of "сҳ"; U+02BB marks the "o" of "ў" and the "g" of "ғ".
constexpr std::array<LetterPair, 74> letterPairs{{
    {u'а', u"a"},  {u'А', u"A"},  {u'б', u"b"},  {u'Б', u"B"},  {u'в', u"v"},  {u'В', u"V"},
    {u'г', u"g"},  {u'Г', u"G"},  {u'д', u"d"},  {u'Д', u"D"},  {u'е', u"ye"}, {u'Е', u"Ye"},
    {u'ё', u"yo"}, {u'Ё', u"Yo"}, {u'ж', u"j"},  {u'Ж', u"J"},  {u'з', u"z"},  {u'З', u"Z"},
    {u'и', u"i"},  {u'И', u"I"},  {u'й', u"y"},  {u'Й', u"Y"},  {u'к', u"k"},  {u'К', u"K"},
    {u'л', u"l"},  {u'Л', u"L"},  {u'м', u"m"},  {u'М', u"M"},  {u'н', u"n"},  {u'Н', u"N"},
    {u'о', u"o"},  {u'О', u"O"},  {u'п', u"p"},  {u'П', u"P"},  {u'р', u"r"},  {u'Р', u"R"},
    {u'с', u"s"},  {u'С', u"S"},  {u'т', u"t"},  {u'Т', u"T"},  {u'у', u"u"},  {u'У', u"U"},
    {u'ф', u"f"},  {u'Ф', u"F"},  {u'х', u"x"},  {u'Х', u"X"},  {u'ц', u"ts"}, {u'Ц', u"Ts"},
    {u'ч', u"ch"}, {u'Ч', u"Ch"}, {u'ш', u"sh"}, {u'Ш', u"Sh"}, {u'щ', u"sh"}, {u'Щ', u"Sh"},
    {u'ъ', u"ʼ"},  {u'Ъ', u"ʼ"},  {u'ь', u""},   {u'Ь', u""},   {u'ы', u"i"},  {u'Ы', u"I"},
    {u'э', u"e"},  {u'Э', u"E"},  {u'ю', u"yu"}, {u'Ю', u"Yu"}, {u'я', u"ya"}, {u'Я', u"Ya"},
    {u'ў', u"oʻ"}, {u'Ў', u"Oʻ"}, {u'қ', u"q"},  {u'Қ', u"Q"},  {u'ғ', u"gʻ"}, {u'Ғ', u"Gʻ"},
    {u'ҳ', u"h"},  {u'Ҳ', u"H"},
}};

bool startsWith(QStringView text, qsizetype index, char16_t first, char16_t second,
                char16_t third) {
    return text[index] == first && text[index + 1] == second && text[index + 2] == third;
}

bool hasDoubleEBeforeV(QStringView text) {
    for (qsizetype index = 0; index + 2 < text.size(); ++index) {
        if (startsWith(text, index, u'Е', u'Е', u'В') || startsWith(text, index, u'е', u'е', u'в'))
            return true;
    }
    return false;
}

// "ЕЕВ" and "еев" are spelt with a Latin "y" between the two e's, which the letter rules would not
// give; they are replaced before the walk and then pass through it unchanged.
QString withDoubleEBeforeVSpelt(const QString& text) {
    if (!hasDoubleEBeforeV(text))
        return text;
    QString replaced = text;
    replaced.replace(QStringLiteral("ЕЕВ"), QStringLiteral("EYEV"));
    replaced.replace(QStringLiteral("еев"), QStringLiteral("eyev"));
    return replaced;
}

// One step of the walk over a Cyrillic text: the rules that look at the neighbours of the
// character at index. Each rule concerns other letters, so the letter alone picks the one rule to
// try before the letter table.
class LatinWalk {
public:
    LatinWalk(const Transliterator& transliterator, QStringView text)
        : transliterator_(transliterator), text_(text) {}

    // The Latin text of the character at index; nothing means it is kept as it is.
    std::optional<QStringView> latinAt(qsizetype index) const {
        const char16_t letter = at(index);
        std::optional<QStringView> latin;
        switch (letter) {
        case u'е':
        case u'Е':
            latin = latinForE(index);
            break;
        case u'ц':
        case u'Ц':
            latin = latinForTs(index);
            break;
        case u'с':
        case u'С':
            latin = latinForSBeforeH(index);
            break;
        case u'Ш':
        case u'Я':
        case u'Ч':
        case u'Ю':
        case u'Ё':
            latin = latinForCapitalDigraph(index);
            break;
        case u'ъ':
        case u'Ъ':
            if (isDroppedHardSign(index))
                latin = QStringView(u"");
            break;
        default:
            break;
        }
        return latin ? latin : transliterator_.cyrillicToLatin(letter);
    }

private:
    char16_t at(qsizetype index) const { return text_[index].unicode(); }
    bool hasNext(qsizetype index) const { return index + 1 < text_.size(); }

    // "е" is "e" after a consonant and "ye" elsewhere: at the start of a word, after a vowel and
    // after a comma (the comma is in the vowel class). A repeated e across a hyphen stays "e".
    std::optional<QStringView> latinForE(qsizetype index) const {
        if (index == 0)
            return std::nullopt;
        const char16_t letter = at(index);
        const char16_t previous = at(index - 1);
        const bool repeatedAcrossHyphen = index >= 2 && previous == u'-' && at(index - 2) == letter;
        const bool afterLetter = transliterator_.cyrillicLetterPattern.contains(previous);
        if (letter == u'е') {
            if (afterLetter && !transliterator_.vowelPattern.contains(previous))
                return QStringView(u"e");
            if (repeatedAcrossHyphen)
                return QStringView(u"e");
            return std::nullopt;
        }
        const auto upperPrevious = static_cast<char16_t>(QChar::toUpper(previous));
        if (afterLetter && !transliterator_.vowelPattern.contains(upperPrevious))
            return QStringView(u"E");
        if (repeatedAcrossHyphen)
            return QStringView(u"E");
        if (hasNext(index) && transliterator_.cyrillicLetterPattern.contains(at(index + 1))) {
            return transliterator_.upperCyrillicPattern.contains(at(index + 1))
                       ? QStringView(u"YE")
                       : QStringView(u"Ye");
        }
        return std::nullopt;
    }

    // "ц" is "ts" only after a vowel; at the start and after a consonant it is "s".
    std::optional<QStringView> latinForTs(qsizetype index) const {
        const bool afterVowel = index > 0 &&
                                transliterator_.cyrillicLetterPattern.contains(at(index - 1)) &&
                                Transliterator::isVowel(at(index - 1));
        if (afterVowel)
            return std::nullopt;
        return at(index) == u'ц' ? QStringView(u"s") : QStringView(u"S");
    }

    // "сҳ" is two sounds, not the digraph "sh": the s gets a separating mark.
    std::optional<QStringView> latinForSBeforeH(qsizetype index) const {
        if (!hasNext(index) || (at(index + 1) != u'ҳ' && at(index + 1) != u'Ҳ'))
            return std::nullopt;
        return at(index) == u'с' ? QStringView(u"sʼ") : QStringView(u"Sʼ");
    }

    // Capital letters written as two Latin capitals next to another capital ("ШАҲАР" → "SHAHAR").
    std::optional<QStringView> latinForCapitalDigraph(qsizetype index) const {
        const CharacterSet& capitals = transliterator_.upperCyrillicPattern;
        const bool beforeCapital = hasNext(index) && capitals.contains(at(index + 1));
        const bool afterCapital = index > 0 && capitals.contains(at(index - 1));
        if (!beforeCapital && !afterCapital)
            return std::nullopt;
        switch (at(index)) {
        case u'Ш':
            return QStringView(u"SH");
        case u'Я':
            return QStringView(u"YA");
        case u'Ч':
            return QStringView(u"CH");
        case u'Ю':
            return QStringView(u"YU");
        default:
            return QStringView(u"YO");
        }
    }

    // The Latin "oʻ" and "gʻ" already carry a sign, so a hard sign after "ў" or "ғ" is dropped.
    bool isDroppedHardSign(qsizetype index) const {
        if (index == 0)
            return false;
        const char16_t previous = at(index - 1);
        return previous == u'ғ' || previous == u'Ғ' || previous == u'ў' || previous == u'Ў';
    }

    const Transliterator& transliterator_;
    QStringView text_;
};

// "Ye" before a Latin capital or at the very end of the text becomes "YE" (a word in capitals).
void capitaliseYeBeforeCapitals(QString& latin, const CharacterSet& capitals) {
    if (!QStringView(latin).contains(u'Y'))
        return;
    const qsizetype size = latin.size();
    QChar* const units = latin.data();
    for (qsizetype index = 1; index < size; ++index) {
        if (units[index] != u'e' || units[index - 1] != u'Y')
            continue;
        if (index + 1 == size || capitals.contains(units[index + 1].unicode()))
            units[index] = u'E';
    }
}

void logConversion(const QString& source, const QString& latin) {
    qCDebug(logTransliteration).noquote().nospace() << source << " : " << latin;
}

} // namespace

Transliterator& Transliterator::instance() {
    return AppContext::current().service<Transliterator>();
}

Transliterator::Transliterator()
    : cyrillicLetterPattern(CharacterSet()
                                .addRange(u'А', u'я')
                                .add({u',', u'Ҳ', u'ҳ', u'Ғ', u'ғ', u'Ў', u'ў', u'Қ', u'қ'})),
      upperCyrillicPattern(CharacterSet().addRange(u'А', u'Я').add({u',', u'Ҳ', u'Ғ', u'Ў', u'Қ'})),
      vowelPattern(CharacterSet().add({u',', u'А', u'И', u'О', u'У', u'Ў', u'Ю', u'Э', u'Я', u'Ё',
                                       u'а', u'и', u'о', u'у', u'ў', u'ю', u'э', u'я', u'ё'})),
      upperLatinPattern(CharacterSet().addRange(u'A', u'Z')) {
    for (const LetterPair& pair : letterPairs) {
        Q_ASSERT(pair.latin.size() <= maxLatinPerLetter);
        latinTable_[pair.cyrillic - tableStart] = pair.latin;
    }
}

QString Transliterator::convertCyrlToLatin(const QString& text) const {
    const QString source = withDoubleEBeforeVSpelt(text);
    const LatinWalk walk(*this, source);
    QString latin(source.size() * maxLatinPerLetter, Qt::Uninitialized);
    QChar* const start = latin.data();
    QChar* out = start;
    for (qsizetype index = 0; index < source.size(); ++index) {
        const std::optional<QStringView> output = walk.latinAt(index);
        if (!output) {
            *out++ = source[index];
            continue;
        }
        // At most two units: copied by hand, a call to memmove would cost more than the copy.
        if (!output->isEmpty())
            *out++ = (*output)[0];
        if (output->size() > 1)
            *out++ = (*output)[1];
    }
    latin.truncate(out - start);
    capitaliseYeBeforeCapitals(latin, upperLatinPattern);
    logConversion(source, latin);
    return latin;
}

} // namespace zelvo
