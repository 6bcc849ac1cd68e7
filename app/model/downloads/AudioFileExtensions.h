#pragma once

#include "records/AudioItem.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The download state of audiobook chapters. A chapter's file is the audio folder followed by
// the last segment of its first-mirror address, also when it was fetched from the second.
class AudioFileExtensions {
public:
    AudioFileExtensions() = delete;

    // Unset before start-up set the folders, and for a chapter without a usable file name.
    static std::optional<QString> chapterFile(const AudioItem& chapter);
    static QCoro::Task<bool> isDownloaded(AudioItem chapter);
    // The same test against the cached listing of the audio folder.
    static bool isDownloadedSync(const AudioItem& chapter);
    // Removes the chapter's file if there is one.
    static QCoro::Task<> deleteAudio(AudioItem chapter);
    // The added-up sizes of the chapters not yet on disk, with one decimal.
    static QCoro::Task<QString> getFileSizes(QList<AudioItem> chapters);
};

} // namespace zelvo
