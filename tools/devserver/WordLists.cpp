/*
 * Holds the fixed vocabularies that the catalogue generator draws titles, author names and
 * sentences from, and turns Cyrillic text into Latin slugs. Each list is a function-local static,
 * built once on its first call and handed out by const reference. latinSlug transliterates letter
 * by letter through a table built the same way.
 */
#include "WordLists.h"

#include <QHash>

namespace zelvo::devserver::words {

// Built on the first call; C++ guarantees that only one thread initialises a function-local
// static, and later calls return the same list.
const QStringList& uzbekTitleWords() {
    static const QStringList list = {
        QStringLiteral("Ўтган"),     QStringLiteral("кунлар"),     QStringLiteral("Меҳробдан"),
        QStringLiteral("чаён"),      QStringLiteral("Қутлуғ"),     QStringLiteral("қон"),
        QStringLiteral("Ёшлик"),     QStringLiteral("хотиралари"), QStringLiteral("Ғаройиб"),
        QStringLiteral("саргузашт"), QStringLiteral("Ҳаёт"),       QStringLiteral("сабоқлари"),
        QStringLiteral("Ер"),        QStringLiteral("юзи"),        QStringLiteral("Еттинчи"),
        QStringLiteral("осмон"),     QStringLiteral("Цирк"),       QStringLiteral("ҳақида"),
        QStringLiteral("Шум"),       QStringLiteral("бола"),       QStringLiteral("Сариқ"),
        QStringLiteral("девни"),     QStringLiteral("миниб"),      QStringLiteral("Дунёнинг"),
        QStringLiteral("ишлари"),    QStringLiteral("Кеча"),       QStringLiteral("ва"),
        QStringLiteral("кундуз"),    QStringLiteral("Юлдузли"),    QStringLiteral("тунлар"),
        QStringLiteral("Ўзбек"),     QStringLiteral("халқ"),       QStringLiteral("эртаклари"),
        QStringLiteral("Етим"),      QStringLiteral("қизнинг"),    QStringLiteral("тақдири"),
        QStringLiteral("Ечим"),      QStringLiteral("излаб"),      QStringLiteral("Ғазаллар"),
        QStringLiteral("девони"),    QStringLiteral("Қалб"),       QStringLiteral("кўзи"),
        QStringLiteral("Оқ"),        QStringLiteral("кема"),       QStringLiteral("Тоғ"),
        QStringLiteral("ҳикоялари"), QStringLiteral("Цемент"),     QStringLiteral("заводи"),
        QStringLiteral("Боғ"),       QStringLiteral("кўчаси"),     QStringLiteral("Енгил"),
        QStringLiteral("шабада"),    QStringLiteral("Ҳуснбузар"),  QStringLiteral("Ўғри"),
        QStringLiteral("қишлоқ"),    QStringLiteral("тонги"),      QStringLiteral("Лицей"),
        QStringLiteral("дафтари"),   QStringLiteral("Жаннат"),     QStringLiteral("қаерда"),
    };
    return list;
}

const QStringList& russianTitleWords() {
    static const QStringList list = {
        QStringLiteral("Тихий"),     QStringLiteral("берег"),   QStringLiteral("Белая"),
        QStringLiteral("ночь"),      QStringLiteral("Записки"), QStringLiteral("странника"),
        QStringLiteral("Дорога"),    QStringLiteral("домой"),   QStringLiteral("Старый"),
        QStringLiteral("сад"),       QStringLiteral("Светлая"), QStringLiteral("память"),
        QStringLiteral("Последний"), QStringLiteral("караван"), QStringLiteral("Шёлковый"),
        QStringLiteral("путь"),      QStringLiteral("Зимние"),  QStringLiteral("рассказы"),
        QStringLiteral("Голос"),     QStringLiteral("степи"),   QStringLiteral("Южный"),
        QStringLiteral("ветер"),     QStringLiteral("Цветы"),   QStringLiteral("пустыни"),
    };
    return list;
}

const QStringList& karakalpakTitleWords() {
    static const QStringList list = {
        QStringLiteral("Қарақалпақ"), QStringLiteral("ертеклери"), QStringLiteral("Әжинияз"),
        QStringLiteral("қосықлары"),  QStringLiteral("Ақ"),        QStringLiteral("қайың"),
        QStringLiteral("Өмир"),       QStringLiteral("жолы"),      QStringLiteral("Үлкен"),
        QStringLiteral("теңиз"),      QStringLiteral("ҳәм"),       QStringLiteral("дәрья"),
    };
    return list;
}

const QStringList& givenNames() {
    static const QStringList list = {
        QStringLiteral("Абдулла"),  QStringLiteral("Ўктам"),    QStringLiteral("Ғафур"),
        QStringLiteral("Эркин"),    QStringLiteral("Ҳамид"),    QStringLiteral("Саид"),
        QStringLiteral("Тоҳир"),    QStringLiteral("Шукур"),    QStringLiteral("Зулфия"),
        QStringLiteral("Ойдин"),    QStringLiteral("Қаҳҳор"),   QStringLiteral("Нодира"),
        QStringLiteral("Муҳаммад"), QStringLiteral("Елена"),    QStringLiteral("Цветана"),
        QStringLiteral("Хуршид"),   QStringLiteral("Гулчеҳра"), QStringLiteral("Асқар"),
    };
    return list;
}

const QStringList& familyNames() {
    static const QStringList list = {
        QStringLiteral("Қурбонов"), QStringLiteral("Ҳасанов"),  QStringLiteral("Ғаниев"),
        QStringLiteral("Ўринов"),   QStringLiteral("Эргашев"),  QStringLiteral("Аҳмедов"),
        QStringLiteral("Маҳмудов"), QStringLiteral("Холматов"), QStringLiteral("Қаҳҳорова"),
        QStringLiteral("Юсупова"),  QStringLiteral("Ўроқов"),   QStringLiteral("Ешонқулов"),
        QStringLiteral("Раҳимова"), QStringLiteral("Цой"),      QStringLiteral("Носирова"),
    };
    return list;
}

// Shares words with the title lists, such as "ҳақида" and "осмон", so generated descriptions and
// titles draw on overlapping words.
const QStringList& sentenceWords() {
    static const QStringList list = {
        QStringLiteral("бу"),     QStringLiteral("китоб"), QStringLiteral("ҳақида"),
        QStringLiteral("ўқувчи"), QStringLiteral("қалби"), QStringLiteral("ғам"),
        QStringLiteral("шодлик"), QStringLiteral("ҳаёт"),  QStringLiteral("ер"),
        QStringLiteral("осмон"),  QStringLiteral("йўл"),   QStringLiteral("қишлоқ"),
        QStringLiteral("шаҳар"),  QStringLiteral("ёшлар"), QStringLiteral("муҳаббат"),
        QStringLiteral("тарих"),  QStringLiteral("ва"),    QStringLiteral("билан"),
        QStringLiteral("ҳамда"),  QStringLiteral("эди"),   QStringLiteral("бўлди"),
        QStringLiteral("еди"),    QStringLiteral("цех"),   QStringLiteral("оқшом"),
    };
    return list;
}

// Lowercases first, so upper-case Cyrillic and Latin letters are handled by the same rules. Empty
// input, or input made only of separators, gives an empty slug.
QString latinSlug(const QString& cyrillic) {
    static const QHash<QChar, QString> letters = [] {
        // Both sides must hold the same count, 42 here, because each letter maps to the entry at
        // its own position. For example ъ and ь, at 27 and 29, map to the empty string, and ш and
        // щ both map to "sh".
        const QString from = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяўқғҳәөүңі");
        const QStringList to = {"a", "b",  "v",  "g",  "d",  "e", "yo", "j", "z", "i",  "y",
                                "k", "l",  "m",  "n",  "o",  "p", "r",  "s", "t", "u",  "f",
                                "x", "ts", "ch", "sh", "sh", "",  "i",  "",  "e", "yu", "ya",
                                "o", "q",  "g",  "h",  "a",  "o", "u",  "n", "i"};
        QHash<QChar, QString> map;
        for (qsizetype i = 0; i < from.size(); ++i)
            map.insert(from.at(i), to.at(i));
        return map;
    }();
    QString slug;
    // Table letters are transliterated, Latin a to z and digits are kept, and anything else
    // becomes one hyphen. The hyphen is added only when the slug is non-empty and does not already
    // end in one, so a slug never starts with a hyphen and runs of separators collapse. For
    // example "Ўтган кунлар" gives "otgan-kunlar".
    for (const QChar c : cyrillic.toLower()) {
        if (letters.contains(c))
            slug += letters.value(c);
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    // A separator at the end of the text leaves one trailing hyphen, which is dropped here.
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug;
}

} // namespace zelvo::devserver::words
