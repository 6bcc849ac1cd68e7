/*
 * Makes the generated catalogue files on first request and keeps them under a per-seed folder of
 * the data folder. Each accessor builds a fixed name from record numbers, returns that path at
 * once when the file exists, and otherwise writes it with the matching writer; a failed write is
 * logged and gives empty text. Construction first clears stale "*.part" files.
 */
#include "FileStore.h"

#include "BookDatabaseWriter.h"
#include "ImageWriter.h"
#include "Mp3Writer.h"
#include "ServerLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace zelvo::devserver {
namespace {

// Turns a failed make into a logged warning and the empty path the accessors promise.
QString madeOrLogged(const QString& path, bool made) {
    if (made)
        return path;
    qCWarning(serverLog).noquote() << "cannot make" << path;
    return {};
}

} // namespace

// Seed 4 puts every file under "<dataFolder>/seed-4".
FileStore::FileStore(const QString& dataFolder, quint32 seed)
    : root_(QDir(dataFolder).filePath(QStringLiteral("seed-%1").arg(seed))), seed_(seed) {
    removeLeftovers();
}

void FileStore::removeLeftovers() const {
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-leftoverAgeSeconds);
    // Searches every sub-folder and includes hidden files.
    QDirIterator leftovers(root_, {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
    while (leftovers.hasNext()) {
        const QFileInfo file(leftovers.next());
        // Skips files touched within the last leftoverAgeSeconds.
        if (file.lastModified().toUTC() >= staleBefore)
            continue;
        if (QFile::remove(file.filePath()))
            qCInfo(serverLog).noquote() << "removed the unfinished" << file.filePath();
        else
            qCWarning(serverLog).noquote() << "cannot remove the unfinished" << file.filePath();
    }
}

QString FileStore::folder(const QString& name) const {
    const QString path = QDir(root_).filePath(name);
    // Made on every call, so a folder removed while the server runs comes back; a failed mkpath
    // surfaces later as a failed write.
    QDir().mkpath(path);
    return path;
}

QString FileStore::bookDatabase(const TitleRecord& title) const {
    const QString path =
        QDir(folder(QStringLiteral("books")))
            .filePath(QStringLiteral("%1-p%2.db").arg(title.id).arg(title.pageCount));
    return madeOrLogged(path,
                        QFileInfo::exists(path) || BookDatabaseWriter::write(path, title, seed_));
}

QString FileStore::chapterAudio(const ChapterRecord& chapter) const {
    const QString path =
        QDir(folder(QStringLiteral("audio")))
            .filePath(QStringLiteral("%1-%2s.mp3").arg(chapter.id).arg(chapter.seconds));
    return madeOrLogged(path, QFileInfo::exists(path) || Mp3Writer::write(path, chapter.seconds));
}

QString FileStore::cover(const TitleRecord& title, bool thumbnail) const {
    const QString name = thumbnail ? QStringLiteral("%1-thumb.png") : QStringLiteral("%1.png");
    const QString path = QDir(folder(QStringLiteral("covers"))).filePath(name.arg(title.id));
    // Seed 2 and title 5 give key 67; unsigned arithmetic wraps rather than overflowing, and the
    // same seed and id always give the same key.
    const quint32 key = seed_ * 31u + quint32(title.id);
    if (QFileInfo::exists(path))
        return path;
    // Thumbnails are 100 by 150 pixels, full covers 300 by 450.
    const bool made = thumbnail ? ImageWriter::writeCover(path, key, 100, 150)
                                : ImageWriter::writeCover(path, key, 300, 450);
    return madeOrLogged(path, made);
}

QString FileStore::authorPhoto(const AuthorRecord& author) const {
    const QString path =
        QDir(folder(QStringLiteral("authors"))).filePath(QStringLiteral("%1.png").arg(author.id));
    return madeOrLogged(
        path, QFileInfo::exists(path) ||
                  ImageWriter::writeAuthorPhoto(path, seed_ * 17u + quint32(author.id), 200));
}

} // namespace zelvo::devserver
