#pragma once

#include "records/AudioItem.h"

#include <QString>
#include <optional>

namespace zelvo {

// Helpers on an audiobook chapter.
class AudioExtensions {
public:
    AudioExtensions() = delete;

    // The chapter's local file name: the last segment of its first-mirror address. Nothing when
    // the chapter has no such address or the segment is empty, "." or "..", so such a chapter
    // has no file and is never found on disk.
    static std::optional<QString> getFileName(const AudioItem& chapter);
};

} // namespace zelvo
