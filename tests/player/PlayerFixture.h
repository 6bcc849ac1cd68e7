#pragma once

#include "DownloadFixture.h"
#include "ManualClock.h"
#include "MusicAudioSession.h"
#include "player/AudioPlayerService.h"
#include "records/AudiosModel.h"

#include <QList>
#include <functional>
#include <memory>

namespace zelvo::testing {

// The audio session of this platform, counting the starts of playback it is asked for: every
// play request asks for it first, before anything else happens, so a test sees at once
// whether an action asked to play anything.
class CountingAudioSession : public host::MusicAudioSession {
public:
    QCoro::Task<> activateForMusic() override {
        ++activations;
        return host::MusicAudioSession::activateForMusic();
    }
    int activations = 0;
};

// The player over the local publisher server: an audiobook of the server with its chapters as
// the player gets them, the fake audio player of the test platform, a manual sleep clock and a
// manual clock for the player's once-a-second limits.
class PlayerFixture : public DownloadFixture {
public:
    // The first audiobook of the server with at least that many chapters; all of its chapters,
    // or with `longest`, the audiobook with the most chapters.
    explicit PlayerFixture(int chapterCount = 4, bool longest = false);
    ~PlayerFixture();

    AudioPlayerService& service = AudioPlayerService::instance();
    FakeAudioPlayer& audio() { return *platform.audio; }
    ManualClock* clock = nullptr;
    CountingAudioSession* session = nullptr;
    // Moves the clock of the player's once-a-second limits forward.
    void passTime(std::chrono::milliseconds span) { nowMs_ += span.count(); }
    AudiosModel audiobook;
    // The audiobook as one reading of its chapter list.
    ChapterList list() const { return {audiobook, revision_}; }
    const QList<AudioItem>& chapters() const { return *audiobook.items; }

    QString fileOf(int index) const;
    // Puts the chapter's file in place as if it had been downloaded.
    void putOnDisk(int index);
    // Plays the chapter and waits for the player to be playing it.
    void playAndWait(int index, std::function<void()> onError = {});
    void setMirrorRate(int index, int bytesPerSecond);
    // The same audiobook and chapters read anew.
    ChapterList freshCopy();

private:
    qint64 nowMs_ = 0;
    quint64 revision_ = service.newListRevision();
};

} // namespace zelvo::testing
