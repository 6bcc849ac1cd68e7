/*
 * Runs one download request through the download helper and turns its two expected endings, a
 * cancel caused by a repeated request and a full disk, into a normal return; every other exception
 * propagates to the caller.
 */
#include "ChapterDownloads.h"

#include "PlayerLogging.h"
#include "base/ErrorReporter.h"
#include "downloads/AudioDownloadHelper.h"
#include "network/TransportError.h"
#include "platform/FileCommit.h"

namespace zelvo {

QCoro::Task<> requestChapterDownload(AudioItem chapter, std::function<void()> whenWritten) {
    try {
        QCoro::Task<> downloading =
            AudioDownloadHelper::instance().downloadAudio(chapter, std::move(whenWritten));
        co_await downloading;
    } catch (const TransportError& error) {
        // Only cancellation is logged and swallowed; any other transport error is rethrown
        // unchanged.
        if (error.kind() != TransportError::Kind::Cancelled)
            throw;
        qCInfo(logPlayer) << "Chapter" << chapter.id.value_or(-1) << "download cancelled";
    } catch (const platform::FileWriteError& error) {
        if (!error.diskFull())
            throw;
        // The user can free space: the notice names the full disk, and the request ends here.
        qCWarning(logPlayer) << "Chapter" << chapter.id.value_or(-1)
                             << "not downloaded, the disk is full:" << error.what();
        showNotice(qtTrId("toast.download_disk_full"));
    }
}

} // namespace zelvo
