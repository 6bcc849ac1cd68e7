#include "ChapterDownloads.h"

#include "PlayerLogging.h"
#include "downloads/AudioDownloadHelper.h"
#include "network/TransportError.h"

namespace zelvo {

QCoro::Task<> requestChapterDownload(AudioItem chapter, std::function<void()> whenWritten) {
    try {
        QCoro::Task<> downloading =
            AudioDownloadHelper::instance().downloadAudio(chapter, std::move(whenWritten));
        co_await downloading;
    } catch (const TransportError& error) {
        if (error.kind() != TransportError::Kind::Cancelled)
            throw;
        qCInfo(logPlayer) << "Chapter" << chapter.id.value_or(-1) << "download cancelled";
    }
}

} // namespace zelvo
