/*
 * Chooses books and chapters from a DevServer's catalogue and overwrites the files it would serve
 * for them with noise of a chosen size. books and chapters walk the catalogue in its own order and
 * throw BenchFailure when it has too few. The size setters find each file by the record's id and
 * replace it.
 */
#include "MirrorFiles.h"

#include "BenchFailure.h"
#include "ServerRecords.h"

#include <QRandomGenerator>
#include <QSaveFile>

using namespace zelvo;

namespace {

// Replaces the file with `bytes` bytes of noise, written in blocks.
void writeNoise(const QString& path, qint64 bytes) {
    // One block of 1 048 576 noise bytes from the fixed seed is written repeatedly, and the last
    // write is cut short. 2 500 000 bytes take 1 048 576, 1 048 576 and 402 848; zero bytes leave
    // an empty file.
    constexpr qsizetype blockBytes = 1024 * 1024;
    QByteArray block(blockBytes, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(block.data()),
                                  blockBytes / qsizetype(sizeof(quint32)));
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        throw BenchFailure(QStringLiteral("cannot write the served file %1").arg(path));
    for (qint64 written = 0; written < bytes; written += blockBytes)
        file.write(block.constData(), std::min<qint64>(blockBytes, bytes - written));
    if (!file.commit())
        throw BenchFailure(
            QStringLiteral("cannot store the served file %1: %2").arg(path, file.errorString()));
}

} // namespace

MirrorFiles::MirrorFiles(const devserver::ServerConfig& config) : server_(config) {}

QList<Items> MirrorFiles::books(int count) const {
    QList<Items> found;
    for (const auto& title : server_.catalogue().titles()) {
        if (!title.isAudiobook() && found.size() < count)
            found.append(testing::itemOf(title));
    }
    if (found.size() < count)
        throw BenchFailure(QStringLiteral("the catalogue has fewer than %1 books").arg(count));
    return found;
}

QList<AudioItem> MirrorFiles::chapters(int count, const QString& baseUrl) const {
    QList<AudioItem> found;
    for (const auto& title : server_.catalogue().titles()) {
        for (const auto& record : title.chapters) {
            if (found.size() < count)
                found.append(testing::chapterOf(record, baseUrl));
        }
    }
    if (found.size() < count)
        throw BenchFailure(QStringLiteral("the catalogue has fewer than %1 chapters").arg(count));
    return found;
}

void MirrorFiles::setBookSize(const Items& book, qint64 bytes) {
    // A record without an id looks up file 0.
    writeNoise(server_.bookFile(int(book.id.value_or(0))), bytes);
}

void MirrorFiles::setChapterSize(const AudioItem& chapter, qint64 bytes) {
    writeNoise(server_.chapterFile(int(chapter.id.value_or(0))), bytes);
}
