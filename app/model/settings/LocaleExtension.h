#pragma once

#include "InterfaceLocale.h"

namespace zelvo::LocaleExtension {

// The full display name of the locale's language; empty for an unknown language.
QString getLocaleNameFull(const InterfaceLocale& locale);
// The short name shown on the toolbar's language chip; empty for an unknown language.
QString getLocaleName(const InterfaceLocale& locale);

} // namespace zelvo::LocaleExtension
