/*
 * Adds the chapter sizes in 64 bits, counting each negative size as zero, and formats the sum with
 * one decimal.
 */
#include "AudiosExtensions.h"

#include "text/IntExtensions.h"

namespace zelvo {

QString AudiosExtensions::sumFileSizes(const QList<AudioItem>& chapters) {
    qint64 bytes = 0;
    for (const AudioItem& chapter : chapters)
        bytes += qMax<qint64>(chapter.fileSize.value_or(0), 0);
    return IntExtensions::getFileSize(bytes, 1);
}

} // namespace zelvo
