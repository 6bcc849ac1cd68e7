#include "core/Transliterator.h"

#include <QChar>
#include <QDebug>
#include <utility>

namespace zelvo {
namespace {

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

// Capital letters written as two Latin capitals inside a word in capitals ("ШАҲАР" → "SHAHAR").
constexpr std::array<LetterPair, 5> capitalDigraphs{{
    {u'Ш', u"SH"},
    {u'Я', u"YA"},
    {u'Ч', u"CH"},
    {u'Ю', u"YU"},
    {u'Ё', u"YO"},
}};

// "ЕЕВ" and "еев" are spelt with a Latin "y" between the two e's, which the letter rules would not
// give; they are replaced before the walk and then pass through it unchanged.
QString withDoubleEBeforeVSpelt(const QString& text) {
    static const QString upperBefore = QStringLiteral("ЕЕВ");
    static const QString upperAfter = QStringLiteral("EYEV");
    static const QString lowerBefore = QStringLiteral("еев");
    static const QString lowerAfter = QStringLiteral("eyev");
    if (!text.contains(upperBefore) && !text.contains(lowerBefore))
        return text;
    QString replaced = text;
    replaced.replace(upperBefore, upperAfter);
    replaced.replace(lowerBefore, lowerAfter);
    return replaced;
}

char16_t upper(char16_t unit) {
    return static_cast<char16_t>(QChar::toUpper(unit));
}

void logConversion(const QString& source, const QString& latin) {
#ifndef QT_NO_DEBUG
    qDebug().noquote().nospace() << source << " : " << latin;
#else
    Q_UNUSED(source);
    Q_UNUSED(latin);
#endif
}

} // namespace

Transliterator& Transliterator::instance() {
    static Transliterator transliterator;
    return transliterator;
}

Transliterator::Transliterator()
    : cyrillicLetterPattern(CharacterSet()
                                .addRange(u'А', u'я')
                                .add({u',', u'Ҳ', u'ҳ', u'Ғ', u'ғ', u'Ў', u'ў', u'Қ', u'қ'})),
      upperCyrillicPattern(CharacterSet().addRange(u'А', u'Я').add({u',', u'Ҳ', u'Ғ', u'Ў', u'Қ'})),
      vowelPattern(CharacterSet().add({u',', u'А', u'И', u'О', u'У', u'Ў', u'Ю', u'Э', u'Я', u'Ё',
                                       u'а', u'и', u'о', u'у', u'ў', u'ю', u'э', u'я', u'ё'})),
      upperLatinPattern(CharacterSet().addRange(u'A', u'Z')) {
    for (const LetterPair& pair : letterPairs)
        latinTable_[pair.cyrillic - tableStart] = pair.latin;
}

bool Transliterator::isVowel(char16_t unit) {
    switch (unit) {
    case u'а':
    case u'А':
    case u'е':
    case u'Е':
    case u'ё':
    case u'Ё':
    case u'и':
    case u'И':
    case u'я':
    case u'Я':
    case u'ю':
    case u'Ю':
    case u'о':
    case u'О':
        return true;
    default:
        return false;
    }
}

std::optional<QStringView> Transliterator::cyrillicToLatin(char16_t unit) const {
    if (unit < tableStart || unit >= tableStart + latinTable_.size())
        return std::nullopt;
    return latinTable_[unit - tableStart];
}

QString Transliterator::convertCyrlToLatin(const QString& text) const {
    const QString source = withDoubleEBeforeVSpelt(text);
    const QStringView view(source);
    QString latin;
    latin.reserve(source.size() + source.size() / 2 + 2);
    for (qsizetype index = 0; index < view.size(); ++index) {
        if (const std::optional<QStringView> output = latinFor(view, index))
            latin.append(*output);
        else
            latin.append(view[index]);
    }
    capitaliseYeBeforeCapitals(latin);
    logConversion(source, latin);
    return latin;
}

// The first rule that applies to the character at index decides its Latin text; nothing means
// the character is kept as it is.
std::optional<QStringView> Transliterator::latinFor(QStringView text, qsizetype index) const {
    if (auto latin = latinForE(text, index))
        return latin;
    if (auto latin = latinForTs(text, index))
        return latin;
    if (auto latin = latinForSBeforeH(text, index))
        return latin;
    if (auto latin = latinForCapitalDigraph(text, index))
        return latin;
    if (isDroppedHardSign(text, index))
        return QStringView(u"");
    return cyrillicToLatin(text[index].unicode());
}

// "е" is "e" after a consonant and "ye" elsewhere: at the start of a word, after a vowel and
// after a comma (the comma is in the vowel class). A repeated e across a hyphen stays "e".
std::optional<QStringView> Transliterator::latinForE(QStringView text, qsizetype index) const {
    if (index == 0)
        return std::nullopt;
    const char16_t letter = text[index].unicode();
    const char16_t previous = text[index - 1].unicode();
    const bool repeatedAcrossHyphen =
        index >= 2 && previous == u'-' && text[index - 2].unicode() == letter;
    if (letter == u'е') {
        if (cyrillicLetterPattern.contains(previous) && !vowelPattern.contains(previous))
            return QStringView(u"e");
        if (repeatedAcrossHyphen)
            return QStringView(u"e");
    } else if (letter == u'Е') {
        if (cyrillicLetterPattern.contains(previous) && !vowelPattern.contains(upper(previous)))
            return QStringView(u"E");
        if (repeatedAcrossHyphen)
            return QStringView(u"E");
        if (index + 1 < text.size()) {
            const char16_t next = text[index + 1].unicode();
            if (cyrillicLetterPattern.contains(next))
                return upperCyrillicPattern.contains(next) ? QStringView(u"YE")
                                                           : QStringView(u"Ye");
        }
    }
    return std::nullopt;
}

// "ц" is "ts" only between a vowel and what follows; at the start and after a consonant it is "s".
std::optional<QStringView> Transliterator::latinForTs(QStringView text, qsizetype index) const {
    const char16_t letter = text[index].unicode();
    if (letter != u'ц' && letter != u'Ц')
        return std::nullopt;
    const bool afterVowel = index > 0 &&
                            cyrillicLetterPattern.contains(text[index - 1].unicode()) &&
                            isVowel(text[index - 1].unicode());
    if (afterVowel)
        return std::nullopt;
    return letter == u'ц' ? QStringView(u"s") : QStringView(u"S");
}

// "сҳ" is two sounds, not the digraph "sh": the s gets a separating mark.
std::optional<QStringView> Transliterator::latinForSBeforeH(QStringView text,
                                                            qsizetype index) const {
    const char16_t letter = text[index].unicode();
    if ((letter != u'с' && letter != u'С') || index + 1 >= text.size())
        return std::nullopt;
    const char16_t next = text[index + 1].unicode();
    if (next != u'ҳ' && next != u'Ҳ')
        return std::nullopt;
    return letter == u'с' ? QStringView(u"sʼ") : QStringView(u"Sʼ");
}

std::optional<QStringView> Transliterator::latinForCapitalDigraph(QStringView text,
                                                                  qsizetype index) const {
    const char16_t letter = text[index].unicode();
    for (const LetterPair& digraph : capitalDigraphs) {
        if (digraph.cyrillic != letter)
            continue;
        const bool beforeCapital =
            index + 1 < text.size() && upperCyrillicPattern.contains(text[index + 1].unicode());
        const bool afterCapital =
            index > 0 && upperCyrillicPattern.contains(text[index - 1].unicode());
        if (beforeCapital || afterCapital)
            return digraph.latin;
        return std::nullopt;
    }
    return std::nullopt;
}

// The Latin "oʻ" and "gʻ" already carry a sign, so a hard sign written after "ў" or "ғ" is dropped.
bool Transliterator::isDroppedHardSign(QStringView text, qsizetype index) {
    if (index == 0 || upper(text[index].unicode()) != u'Ъ')
        return false;
    const char16_t previous = upper(text[index - 1].unicode());
    return previous == u'Ғ' || previous == u'Ў';
}

// "Ye" inside a word in capitals or at the very end of the text becomes "YE".
void Transliterator::capitaliseYeBeforeCapitals(QString& latin) const {
    const qsizetype size = latin.size();
    QChar* units = nullptr;
    for (qsizetype index = 1; index < size; ++index) {
        if (latin.at(index) != u'e' || latin.at(index - 1) != u'Y')
            continue;
        const bool atEnd = index + 1 == size;
        if (atEnd || upperLatinPattern.contains(latin.at(index + 1).unicode())) {
            if (!units)
                units = latin.data();
            units[index] = u'E';
        }
    }
}

} // namespace zelvo
