/*
 * Maps an interface locale's language code to its display name, in full or abbreviated, and gives
 * an empty string for any other code.
 */
#include "LocaleExtension.h"

namespace zelvo::LocaleExtension {

QString getLocaleNameFull(const InterfaceLocale& locale) {
    // The code "de" gets the Latin-script name and "uz" the Cyrillic one; both functions keep the
    // same pairing.
    if (locale.languageCode == QLatin1String("de"))
        return QStringLiteral("O'zbekcha");
    if (locale.languageCode == QLatin1String("uz"))
        return QStringLiteral("Ўзбекча");
    if (locale.languageCode == QLatin1String("ru"))
        return QStringLiteral("Русский");
    return {};
}

QString getLocaleName(const InterfaceLocale& locale) {
    if (locale.languageCode == QLatin1String("de"))
        return QStringLiteral("O'zb");
    if (locale.languageCode == QLatin1String("uz"))
        return QStringLiteral("Ўзб");
    if (locale.languageCode == QLatin1String("ru"))
        return QStringLiteral("Рус");
    return {};
}

} // namespace zelvo::LocaleExtension
