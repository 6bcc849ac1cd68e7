#pragma once

#include "OneShotClock.h"
#include "base/Throttling.h"
#include "platform/AudioPlayerPlugin.h"
#include "records/AudiosModel.h"
#include "settings/AudioDuration.h"
#include "settings/Speed.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zelvo {

// The application's one audio player: the audiobook being listened to with its chapter queue
// and current chapter, the speed, the repeat/sleep-timer mode and the volume. It downloads a
// missing chapter before playing it, moves on to the next chapter when one ends, and remembers
// the current chapter and position of each audiobook in the preferences.
//
// A chapter is "the loaded one" only when it comes from the very chapter list that was loaded
// (the same shared list, not an equal copy): a chapter list read anew restarts its chapter.
// Screens pass the `AudiosModel` they show and keep it unchanged, so its list stays shared.
class AudioPlayerService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
public:
    using ProcessingState = platform::AudioPlayerPlugin::ProcessingState;
    using Seconds = std::chrono::seconds;
    using Milliseconds = std::chrono::milliseconds;

    static AudioPlayerService& instance();

    static constexpr Milliseconds throttleInterval{1000};
    static constexpr Seconds skipStep{10};

    // Starts, pauses or resumes the chapter, or downloads it first when it is not on disk.
    // `onError` runs when the chapter's MP3 header cannot be read (it plays all the same).
    QCoro::Task<> play(AudiosModel audiobook, AudioItem chapter,
                       std::function<void()> onError = {});
    void playButton();
    void pause();
    void seek(Milliseconds position);
    void next10();
    void previos10();
    void nextButton();
    void prevButton();
    // Forgets the loaded audiobook and stops, unless it is the given one; -1 always forgets.
    void clear(qint64 audiobookId);
    QCoro::Task<> init();
    double getVolume() const;
    void setVolume(double percent);
    void setSpeed(Speed speed);
    void setStopDuration(AudioDuration mode);
    void saveLastPosition(std::optional<int> seconds);

    std::optional<qint64> getPlayingId() const;
    bool isPlaying() const;
    std::optional<Milliseconds> duration() const;
    Milliseconds position() const;
    ProcessingState processingState() const;

    const std::optional<AudiosModel>& audiosModel() const { return audiosModel_; }
    const QList<AudioItem>& queue() const { return queue_; }
    qint64 currentIndex() const { return currentIndex_; }
    qint64 bookId() const { return bookId_; }
    Speed speed() const { return speed_; }
    AudioDuration loopMode() const { return loopMode_; }
    int volume() const { return volume_; }
    std::optional<Seconds> chapterLength() const { return chapterLength_; }
    // The title of the current chapter as stored; empty when there is none.
    QString currentChapterTitle() const;
    bool sleepTimerRunning() const { return sleepTimer_ != nullptr; }

    // Puts another clock in place of Qt's timers for the sleep timer.
    void setSleepClock(std::unique_ptr<OneShotClock> clock);
    // The time source, in milliseconds, of the once-a-second limits on moving to the next
    // chapter and on storing the position; tests move it forward.
    void setClock(Throttling::Clock clock);

Q_SIGNALS:
    // The player's reports, passed on; each getter above answers the latest value.
    void positionChanged(qint64 milliseconds);
    void playingChanged(bool playing);
    void processingStateChanged(zelvo::AudioPlayerService::ProcessingState state);
    void volumeChanged(int percent);
    // An audiobook was loaded or forgotten, or the current chapter changed.
    void loadedChanged();
    // A chapter started: the window redraws so that its pages leave room for the mini player.
    void chapterStarted();

private:
    friend class AppContext;
    AudioPlayerService();

    platform::AudioPlayerPlugin* player();
    bool isLoadedChapter(const AudiosModel& audiobook, const AudioItem& chapter) const;
    void toggle();
    void load(const AudiosModel& audiobook, const AudioItem& chapter);
    QCoro::Task<> startChapter(QString path, std::function<void()> onError);
    QCoro::Task<> downloadThenPlay(AudiosModel audiobook, AudioItem chapter);
    void playDetached(const AudiosModel& audiobook, const AudioItem& chapter);
    void onProcessingState(ProcessingState state);
    void advance();
    void playNextWhenWritten();
    void stopOnError(const QString& reason);
    void playAt(qint64 index);

    std::optional<Seconds> chapterLength_;
    Throttling completionThrottle_{throttleInterval};
    qint64 bookId_ = -1;
    qint64 currentIndex_ = 0;
    QList<AudioItem> queue_;
    std::optional<AudiosModel> audiosModel_;
    Speed speed_ = Speed::simple;
    QPointer<platform::AudioPlayerPlugin> player_;
    AudioDuration loopMode_ = AudioDuration::loopAll;
    Throttling positionThrottle_{throttleInterval};
    int volume_ = 0;
    std::unique_ptr<QObject> sleepTimer_;
    std::unique_ptr<OneShotClock> sleepClock_;
    // The next chapter that was downloading when the one before ended: it starts once written.
    std::optional<qint64> awaitedChapterIndex_;
};

} // namespace zelvo
