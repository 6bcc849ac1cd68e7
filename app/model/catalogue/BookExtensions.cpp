#include "BookExtensions.h"

#include "StringExtensions.h"
#include "text/StringToIntExtension.h"

#include <algorithm>
#include <cmath>

namespace zelvo {
namespace {

const QString databaseSuffix = QStringLiteral(".db");

QString withoutSpaces(const std::optional<QString>& text) {
    return text ? QString(*text).remove(QLatin1Char(' ')) : QString();
}

qint64 wholePrice(const std::optional<QString>& text) {
    return StringToIntExtension::toIntSafety(withoutSpaces(text));
}

double decimalPrice(const std::optional<QString>& text) {
    bool isNumber = false;
    const double value = withoutSpaces(text).toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? value : 0.0;
}

} // namespace

bool BookExtensions::isBook(const Items& item) {
    return item.mtype == QLatin1String("book");
}

std::optional<QString> BookExtensions::getDbName(const Items& item) {
    if (!item.friendlyUrl || item.friendlyUrl->isEmpty())
        return std::nullopt;
    // The name comes from the server and becomes a path inside the book folder: a separator
    // must not lead the file elsewhere.
    QString name = *item.friendlyUrl;
    for (QChar& unit : name) {
        if (unit == QLatin1Char('/') || unit == QLatin1Char('\\') || unit.isNull())
            unit = QLatin1Char('_');
    }
    return name.contains(databaseSuffix) ? name : name + databaseSuffix;
}

bool BookExtensions::isRus(const Items& item) {
    return item.lang == QLatin1String("ru");
}

QString BookExtensions::getTitle(const Items& item) {
    return StringExtensions::maybeLatin(item.title, isRus(item));
}

bool BookExtensions::isDiscounted(const Items& item) {
    return wholePrice(item.pricesum) < wholePrice(item.oldPrice);
}

QString BookExtensions::getDiscountedValue(const Items& item) {
    const double oldPrice = decimalPrice(item.oldPrice);
    const double price = decimalPrice(item.pricesum);
    // Multiplying before dividing keeps whole percentages whole: (100 - 71) / 100 * 100 lands
    // just below 29 in binary floating point.
    const double percent = oldPrice > 0 ? (oldPrice - price) * 100.0 / oldPrice : 0.0;
    // Bounded so that absurd prices cannot overflow the conversion.
    const double shown = std::clamp(std::trunc(percent), -1e15, 1e15);
    return QStringLiteral("-%1%").arg(qint64(shown));
}

bool BookExtensions::isAudiobookDownloaded(const Items& item) {
    return !isBook(item) && item.lastReading == 1;
}

} // namespace zelvo
