#pragma once

#include "InterfaceLocale.h"

#include <QLocale>

namespace zelvo::LocaleExtension {

// The full display name of the locale's language; empty for an unknown language.
QString getLocaleNameFull(const InterfaceLocale& locale);
// The short name shown on the toolbar's language chip; empty for an unknown language.
QString getLocaleName(const InterfaceLocale& locale);
// The language whose alphabet orders names under this interface locale: Uzbek in Latin or
// Cyrillic script, or Russian ("de" carries the Uzbek Latin texts).
QLocale collationLanguage(const InterfaceLocale& locale);

} // namespace zelvo::LocaleExtension
