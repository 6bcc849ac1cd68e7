/*
 * Answers for one catalogue item where its files are, whether it is downloaded or downloading, and
 * how large its file is, and removes it. A book counts as downloaded only when its database file
 * exists and `DbSingleton` holds a key for its id. An audiobook's answers come from
 * `BookExtensions` and from its chapters. Each removal refreshes the matching download listing,
 * then tells `DownloadHelper`'s notifier.
 */
#include "BookFileExtensions.h"

#include "AudioFileExtensions.h"
#include "BookDatabaseFiles.h"
#include "CheckDownloading.h"
#include "CheckDownloadingAudio.h"
#include "DownloadHelper.h"
#include "FileTasks.h"
#include "PathHelper.h"
#include "catalogue/BookExtensions.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/BookConfig.h"
#include "text/IntExtensions.h"

#include <QCoroFuture>
#include <stdexcept>

namespace zelvo {

std::optional<QString> BookFileExtensions::getPath(const Items& item) {
    const PathHelper& folders = PathHelper::instance();
    // Books go to the book folder; every other item goes to the audio folder.
    return BookExtensions::isBook(item) ? folders.bookDir() : folders.audioDir();
}

std::optional<QString> BookFileExtensions::bookFile(const Items& item) {
    const auto folder = PathHelper::instance().bookDir();
    const auto name = BookExtensions::getDbName(item);
    if (!folder || !name)
        return std::nullopt;
    return *folder + *name;
}

bool BookFileExtensions::hasDownloadRecord(const Items& item) {
    const auto& keys = DbSingleton::instance().keys();
    // An item without an id has no record. Each key's id is compared with the item's optional id
    // as it is.
    return item.id && std::any_of(keys.begin(), keys.end(),
                                  [&](const BookKey& key) { return key.bookId == item.id; });
}

QCoro::Task<bool> BookFileExtensions::isDownloaded(Items item) {
    if (!BookExtensions::isBook(item))
        co_return BookExtensions::isAudiobookDownloaded(item);
    const auto path = bookFile(item);
    if (!path)
        co_return false;
    const bool exists = co_await FileTasks::exists(*path);
    // Both tests must pass: a file without its record, or a record without its file, counts as not
    // downloaded.
    co_return exists&& hasDownloadRecord(item);
}

bool BookFileExtensions::isDownloadedSync(const Items& item) {
    if (!BookExtensions::isBook(item))
        return BookExtensions::isAudiobookDownloaded(item);
    const auto path = bookFile(item);
    return path && CheckDownloading::isDownloaded(*path) && hasDownloadRecord(item);
}

bool BookFileExtensions::isDownloading(const Items& item) {
    // An item without an id is never downloading.
    return item.id && DownloadHelper::instance().downloadingIds().contains(*item.id);
}

QCoro::Task<QString> BookFileExtensions::fileSize(Items item) {
    // An audiobook has no single file, so it gets an empty string.
    if (!BookExtensions::isBook(item))
        co_return QString();
    const auto path = bookFile(item);
    if (!path)
        throw std::runtime_error("the book has no file");
    const qint64 bytes = co_await FileTasks::size(*path);
    // Only the file's own name: the text goes into error reports, and the folder above it names
    // the user's home.
    if (bytes < 0)
        throw std::runtime_error(QStringLiteral("no file %1")
                                     .arg(BookExtensions::getDbName(item).value_or(QString()))
                                     .toStdString());
    // Only a size of zero or more reaches this line.
    co_return IntExtensions::getFileSize(bytes, 2);
}

QCoro::Task<> BookFileExtensions::deleteFile(Items item) {
    if (BookExtensions::isBook(item)) {
        // A book whose file is already gone counts as removed.
        const auto path = bookFile(item);
        if (path) {
            // The connection is closed first, so no descriptor still holds the file when it is
            // removed.
            co_await BookDatabaseFiles::instance().close(*path);
            const bool removed = co_await FileTasks::remove(*path);
            if (!removed)
                throw std::runtime_error(
                    QStringLiteral("cannot remove %1").arg(*path).toStdString());
        }
        // The listing is refreshed also when the book had no path.
        co_await CheckDownloading::init();
        DownloadHelper::instance().downloadedNotifier().notify();
        co_return;
    }
    // An item without an id uses 0.
    const qint64 id = item.id.value_or(0);
    BookConfig config;
    config.bookId = id;
    // The audiobook's reading state is written back with position 0 and the current time before
    // any chapter is removed.
    config.lastReading = 0;
    config.time = BookConfig::currentTime();
    co_await DbSingleton::instance().insertConfig(config);
    BooksDao* books = co_await DbSingleton::instance().getDb();
    const auto audio = co_await books->getAudio(id);
    // An unknown audiobook, or one without chapters, leaves an empty list and removes nothing.
    const QList<AudioItem> chapters =
        audio ? audio->items.value_or(QList<AudioItem>()) : QList<AudioItem>();
    // Chapters are removed one after another. A failed removal throws, so the remaining chapters,
    // the listing refresh and the notification are all skipped.
    for (const AudioItem& chapter : chapters)
        co_await AudioFileExtensions::deleteAudio(chapter);
    co_await CheckDownloadingAudio::init();
    DownloadHelper::instance().downloadedNotifier().notify();
}

} // namespace zelvo
