/*
 * Sets up the player fixture and its helpers. The constructor picks an audiobook of the local
 * server, keeps its first chapters with tasIx set, and gives the player a manual sleep clock, a
 * clock lambda that reads nowMs_, and a CountingAudioSession registered on the platform. The
 * destructor clears that lambda before the fixture it captures is destroyed, then cancels each
 * chapter's audio. The helpers place chapter files where the player looks for them, start playback
 * and wait for it, and slow down one chapter's mirror.
 */
#include "PlayerFixture.h"

#include "Catalogue.h"
#include "DevServer.h"
#include "ServerRecords.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/CheckDownloadingAudio.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace zelvo::testing {

PlayerFixture::PlayerFixture(int chapterCount, bool longest) {
    const devserver::TitleRecord* chosen = &DownloadFixture::audiobook(chapterCount);
    for (const auto& title : server().catalogue().titles()) {
        // With longest, the start audiobook is replaced by any audiobook with more chapters, so
        // the last one with the highest count wins.
        if (longest && title.isAudiobook() && title.chapters.size() > chosen->chapters.size())
            chosen = &title;
    }
    const auto& title = *chosen;
    if (longest)
        chapterCount = int(title.chapters.size());
    audiobook.id = title.id;
    audiobook.title = title.title;
    QList<AudioItem> items = chaptersOf(title).mid(0, chapterCount);
    for (AudioItem& chapter : items)
        chapter.tasIx = true;
    audiobook.items = items;
    auto manual = std::make_unique<ManualClock>();
    // The raw pointers are taken before ownership moves to the service and the registry, which
    // then keep these objects alive.
    clock = manual.get();
    service.setSleepClock(std::move(manual));
    service.setClock([this] { return nowMs_; });
    auto counting = std::make_unique<CountingAudioSession>();
    session = counting.get();
    platform.registry().add<zelvo::platform::AudioSessionPlugin>(std::move(counting));
}

PlayerFixture::~PlayerFixture() {
    service.setClock({}); // the fixture's clock goes with it
    for (const AudioItem& chapter : chapters())
        AudioDownloadHelper::instance().cancelAudio(chapter, false);
}

QString PlayerFixture::fileOf(int index) const {
    return audioFolder() + QFileInfo(*chapters().at(index).tasixUrl).fileName();
}

void PlayerFixture::putOnDisk(int index) {
    QDir().mkpath(audioFolder());
    // QFile::copy does not overwrite an existing file, so any old copy is removed first.
    QFile::remove(fileOf(index));
    QVERIFY(QFile::copy(server().chapterFile(int(*chapters().at(index).id)), fileOf(index)));
    await(CheckDownloadingAudio::init());
}

void PlayerFixture::playAndWait(int index, std::function<void()> onError) {
    // Counts the loaded paths before playing, so that only a new load counts as this play having
    // started.
    const int loads = audio().loadedPaths.size();
    await(service.play(list(), chapters().at(index), std::move(onError)));
    QVERIFY(waitUntil([&] { return audio().loadedPaths.size() > loads && audio().playing(); }));
    QCOMPARE(service.currentIndex(), index);
}

void PlayerFixture::setMirrorRate(int index, int bytesPerSecond) {
    devserver::MirrorFault slow;
    slow.bytesPerSecond = bytesPerSecond;
    // The mirror fault is keyed by the chapter's file name, "<id>.mp3".
    server().setMirrorFaultFor(QStringLiteral("%1.mp3").arg(*chapters().at(index).id), slow);
}

ChapterList PlayerFixture::freshCopy() {
    return {audiobook, service.newListRevision()};
}

} // namespace zelvo::testing
