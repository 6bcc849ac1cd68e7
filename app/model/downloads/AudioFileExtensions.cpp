/*
 * Locates chapter files in the audio folder, tells whether they are on disk, and removes them. The
 * on-disk test comes either from an awaited file test or from the synchronous test of
 * `CheckDownloadingAudio`. `getFileSizes` adds up the sizes of the chapters whose files are not
 * there.
 */
#include "AudioFileExtensions.h"

#include "CheckDownloadingAudio.h"
#include "FileTasks.h"
#include "PathHelper.h"
#include "base/AppContext.h"
#include "catalogue/AudioExtensions.h"
#include "catalogue/AudiosExtensions.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace zelvo {

std::optional<QString> AudioFileExtensions::chapterFile(const AudioItem& chapter) {
    const auto folder = PathHelper::instance().audioDir();
    const auto name = AudioExtensions::getFileName(chapter);
    if (!folder || !name)
        return std::nullopt;
    // The name is appended to the folder as it stands, with no separator added between them.
    return *folder + *name;
}

QCoro::Task<bool> AudioFileExtensions::isDownloaded(AudioItem chapter) {
    const auto path = chapterFile(chapter);
    if (!path)
        co_return false;
    const bool exists = co_await FileTasks::exists(*path);
    co_return exists;
}

bool AudioFileExtensions::isDownloadedSync(const AudioItem& chapter) {
    const auto path = chapterFile(chapter);
    return path && CheckDownloadingAudio::isDownloaded(*path);
}

QCoro::Task<> AudioFileExtensions::deleteAudio(AudioItem chapter) {
    const auto path = chapterFile(chapter);
    if (!path)
        co_return;
    const bool removed = co_await FileTasks::remove(*path);
    // A failed removal ends the coroutine with an error naming the path.
    if (!removed)
        throw std::runtime_error(QStringLiteral("cannot remove %1").arg(*path).toStdString());
}

QCoro::Task<QString> AudioFileExtensions::getFileSizes(QList<AudioItem> chapters) {
    // The files are looked up in one pass off the user-interface thread, however many
    // chapters the audiobook has.
    QList<std::optional<QString>> paths;
    paths.reserve(chapters.size());
    // Paths are made here, on the calling thread, and copied into the worker task along with the
    // chapters, so the worker reads only its captures.
    for (const AudioItem& chapter : chapters)
        paths.append(chapterFile(chapter));
    QFuture<QList<AudioItem>> lookingUp =
        QtConcurrent::run(&AppContext::current().workerPool(), [chapters, paths] {
            QList<AudioItem> missing;
            for (qsizetype index = 0; index < chapters.size(); ++index) {
                const std::optional<QString>& path = paths.at(index);
                // A chapter without a path counts as missing, so its size is added too; so is one
                // whose path names something other than a file.
                if (!path || !QFileInfo(*path).isFile())
                    missing.append(chapters.at(index));
            }
            return missing;
        });
    const QList<AudioItem> missing = co_await lookingUp;
    co_return AudiosExtensions::sumFileSizes(missing);
}

} // namespace zelvo
