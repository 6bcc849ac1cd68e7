#include "IntExtensions.h"

#include <array>

namespace zelvo {
namespace {

constexpr std::array<const char*, 9> units{"B", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// The largest power of 1024 that does not exceed `bytes`, counted exactly on integers (the
// logarithm quotient can land just below a whole number at exact powers).
int unitIndex(qint64 bytes) {
    int index = 0;
    while (index + 1 < int(units.size()) && bytes >= 1024) {
        bytes /= 1024;
        ++index;
    }
    return index;
}

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString IntExtensions::getFileSize(qint64 bytes, int decimals) {
    if (bytes < 1)
        return QStringLiteral("0 B");
    const int index = unitIndex(bytes);
    double value = double(bytes);
    for (int step = 0; step < index; ++step)
        value /= 1024.0;
    return QString::number(value, 'f', qMax(decimals, 0)) + QLatin1Char(' ') +
           QLatin1String(units[index]);
}

QString IntExtensions::getDuration(std::optional<qint64> seconds) {
    const qint64 total = qMax<qint64>(seconds.value_or(0), 0);
    const qint64 hours = total / 3600;
    const QString minutesAndSeconds =
        twoDigits(total / 60 % 60) + QLatin1Char(':') + twoDigits(total % 60);
    return hours > 0 ? twoDigits(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

} // namespace zelvo
