/*
 * Prefixes "+" to texts that isPhone accepts and that lack one; returns every other text
 * unchanged.
 */
#include "Str.h"

#include "IsPhone.h"

namespace zelvo {

QString Str::addPlusToPhone(const QString& text) {
    if (isPhone(text) && !text.startsWith(QLatin1Char('+')))
        return QLatin1Char('+') + text;
    return text;
}

} // namespace zelvo
