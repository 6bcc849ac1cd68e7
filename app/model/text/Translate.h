#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace zelvo {

// Conversions between the Uzbek Cyrillic of the catalogue and Uzbek Latin. The two directions are
// separate algorithms, not inverses: toLatin renders catalogue texts for the Latin interface,
// toCyrilic turns a query typed in Latin into Cyrillic so that it can match catalogue texts.
class Translate {
public:
    Translate() = delete;

    // Latin letter groups and their Cyrillic letters, index by index. The double quotation mark
    // maps to itself; the apostrophe stands for the soft sign.
    static constexpr std::array<QStringView, 33> lat_up{
        u"A", u"B",  u"V",  u"G",  u"D",    u"Ye", u"Yo", u"J", u"Z", u"I",  u"Y",
        u"K", u"L",  u"M",  u"N",  u"O",    u"P",  u"R",  u"S", u"T", u"U",  u"F",
        u"X", u"Ts", u"Ch", u"Sh", u"Shch", u"\"", u"Y",  u"'", u"E", u"Yu", u"Ya"};
    static constexpr std::array<QStringView, 33> rus_up{
        u"А", u"Б", u"В", u"Г", u"Д", u"Е",  u"Ё", u"Ж", u"З", u"И", u"Й",
        u"К", u"Л", u"М", u"Н", u"О", u"П",  u"Р", u"С", u"Т", u"У", u"Ф",
        u"Х", u"Ц", u"Ч", u"Ш", u"Щ", u"\"", u"Ы", u"Ь", u"Э", u"Ю", u"Я"};
    static constexpr std::array<QStringView, 33> lat_low{
        u"a", u"b",  u"v",  u"g",  u"d",    u"ye", u"yo", u"j", u"z", u"i",  u"y",
        u"k", u"l",  u"m",  u"n",  u"o",    u"p",  u"r",  u"s", u"t", u"u",  u"f",
        u"x", u"ts", u"ch", u"sh", u"shch", u"\"", u"y",  u"'", u"e", u"yu", u"ya"};
    static constexpr std::array<QStringView, 33> rus_low{
        u"а", u"б", u"в", u"г", u"д", u"е",  u"ё", u"ж", u"з", u"и", u"й",
        u"к", u"л", u"м", u"н", u"о", u"п",  u"р", u"с", u"т", u"у", u"ф",
        u"х", u"ц", u"ч", u"ш", u"щ", u"\"", u"ы", u"ь", u"э", u"ю", u"я"};

    static QString toLatin(const QString& text);
    static QString toCyrilic(const QString& text);
};

} // namespace zelvo
