/*
 * Gives each interface locale its display names and its collation locale, keyed by language code
 * only; the country code plays no part.
 */
#include "LocaleExtension.h"

#include <array>

namespace zelvo::LocaleExtension {
namespace {

struct LocaleNames {
    const char* languageCode;
    const char* fullName;
    const char* shortName;
};

// Holds one row per supported language code; a code not listed here has no display name.
constexpr std::array<LocaleNames, 3> names{{
    {"de", "O'zbekcha", "O'zb"},
    {"uz", "Ўзбекча", "Ўзб"},
    {"ru", "Русский", "Рус"},
}};

const LocaleNames* namesOf(const InterfaceLocale& locale) {
    for (const auto& entry : names) {
        if (locale.languageCode == QLatin1String(entry.languageCode))
            return &entry;
    }
    // Unknown codes end here, and the callers turn the null into an empty name.
    return nullptr;
}

} // namespace

QString getLocaleNameFull(const InterfaceLocale& locale) {
    const auto* entry = namesOf(locale);
    return entry ? QString::fromUtf8(entry->fullName) : QString();
}

QString getLocaleName(const InterfaceLocale& locale) {
    const auto* entry = namesOf(locale);
    return entry ? QString::fromUtf8(entry->shortName) : QString();
}

QLocale collationLanguage(const InterfaceLocale& locale) {
    if (locale.languageCode == QLatin1String("de"))
        return QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    if (locale.languageCode == QLatin1String("ru"))
        return QLocale(QLocale::Russian, QLocale::Russia);
    // Any code other than "de" and "ru", including an unknown one, sorts by Uzbek Cyrillic.
    return QLocale(QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan);
}

} // namespace zelvo::LocaleExtension
