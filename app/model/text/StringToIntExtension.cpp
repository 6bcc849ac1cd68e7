#include "StringToIntExtension.h"

#include <cmath>
#include <limits>

namespace zelvo {
namespace {

bool hasWhiteSpace(const QString& text) {
    for (QChar unit : text) {
        if (unit.isSpace())
            return true;
    }
    return false;
}

QString withoutWhiteSpace(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    for (QChar unit : text) {
        if (!unit.isSpace())
            compact.append(unit);
    }
    return compact;
}

qint64 truncatedDecimal(const QString& text) {
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (!isNumber || !std::isfinite(value) || value >= limit || value < -limit)
        return 0;
    return qint64(std::trunc(value));
}

} // namespace

qint64 StringToIntExtension::toIntSafety(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return 0;
    // Prices are read for every row of a list when it sorts; skip the copy when there is no
    // space to remove.
    const QString compact = hasWhiteSpace(*text) ? withoutWhiteSpace(*text) : *text;
    bool isNumber = false;
    const qint64 value = compact.toLongLong(&isNumber);
    return isNumber ? value : truncatedDecimal(compact);
}

} // namespace zelvo
