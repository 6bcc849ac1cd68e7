#pragma once

#include <QString>

namespace zelvo {

// One interface language: "de"/"DE" carries the Uzbek Latin texts, "uz"/"UZ" the Uzbek
// Cyrillic texts and "ru"/"RU" the Russian texts.
struct InterfaceLocale {
    QString languageCode;
    QString countryCode;

    // "uz_UZ": the form stored in the preferences and used in translation file names.
    QString name() const { return languageCode + QLatin1Char('_') + countryCode; }
    bool operator==(const InterfaceLocale&) const = default;
};

} // namespace zelvo
