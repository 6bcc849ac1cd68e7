#include "AudioFileExtensions.h"

#include "CheckDownloadingAudio.h"
#include "FileTasks.h"
#include "PathHelper.h"
#include "catalogue/AudioExtensions.h"
#include "catalogue/AudiosExtensions.h"

#include <QCoroFuture>
#include <stdexcept>

namespace zelvo {

std::optional<QString> AudioFileExtensions::chapterFile(const AudioItem& chapter) {
    const auto folder = PathHelper::instance().audioDir();
    const auto name = AudioExtensions::getFileName(chapter);
    if (!folder || !name)
        return std::nullopt;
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
    if (!removed)
        throw std::runtime_error(QStringLiteral("cannot remove %1").arg(*path).toStdString());
}

QCoro::Task<QString> AudioFileExtensions::getFileSizes(QList<AudioItem> chapters) {
    QList<AudioItem> missing;
    for (const AudioItem& chapter : chapters) {
        const bool onDisk = co_await isDownloaded(chapter);
        if (!onDisk)
            missing.append(chapter);
    }
    co_return AudiosExtensions::sumFileSizes(missing);
}

} // namespace zelvo
