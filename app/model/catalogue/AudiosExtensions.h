#pragma once

#include "records/AudioItem.h"

#include <QList>
#include <QString>

namespace zelvo {

// Helpers on the chapter list of an audiobook.
class AudiosExtensions {
public:
    AudiosExtensions() = delete;

    // The added-up file sizes of the chapters (an absent or negative size counts as 0), as a size
    // text with one decimal: the remaining size once the list is narrowed to the chapters not on
    // disk.
    static QString sumFileSizes(const QList<AudioItem>& chapters);
};

} // namespace zelvo
