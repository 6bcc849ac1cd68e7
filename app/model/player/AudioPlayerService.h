#pragma once

#include "ChapterList.h"
#include "base/OneShotClock.h"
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
// the current chapter of each audiobook in the preferences whenever a chapter starts, and the
// position as the player screens report it.
//
// A chapter is "the loaded one" only when it comes from the reading of the chapter list that
// was loaded (`ChapterList`: the audiobook's id and the reading's revision): a chapter list read
// anew restarts its chapter.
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
    QCoro::Task<> play(ChapterList list, AudioItem chapter, std::function<void()> onError = {});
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
    // A revision no reading of a chapter list had before, for the holder that read it.
    quint64 newListRevision() { return ++listRevisions_; }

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
    bool isLoadedChapter(const ChapterList& list, const AudioItem& chapter) const;
    std::optional<ChapterList> loadedList() const;
    void toggle();
    void load(const ChapterList& list, const AudioItem& chapter);
    QCoro::Task<> startChapter(QString path, std::function<void()> onError);
    void rememberChapter();
    QCoro::Task<> downloadThenPlay(ChapterList list, AudioItem chapter);
    void playDetached(const ChapterList& list, const AudioItem& chapter);
    void onProcessingState(ProcessingState state);
    void advance();
    void playNextWhenWritten();
    void stopOnError(const QString& reason);
    void tellNoAudioOutput();
    void playAt(qint64 index);

    std::optional<Seconds> chapterLength_;
    Throttling completionThrottle_{throttleInterval};
    qint64 bookId_ = -1;
    qint64 currentIndex_ = 0;
    QList<AudioItem> queue_;
    std::optional<AudiosModel> audiosModel_;
    quint64 listRevision_ = 0;
    quint64 listRevisions_ = 0;
    Speed speed_ = Speed::simple;
    QPointer<platform::AudioPlayerPlugin> player_;
    AudioDuration loopMode_ = AudioDuration::loopAll;
    Throttling positionThrottle_{throttleInterval};
    int volume_ = 0;
    std::unique_ptr<QObject> sleepTimer_;
    std::unique_ptr<OneShotClock> sleepClock_;
    // The next chapter that was downloading when the one before ended: it starts once written.
    std::optional<qint64> awaitedChapterIndex_;
    // One failing chapter is one notice, however many ways its failure is reported.
    quint64 chapterStarts_ = 0;
    std::optional<quint64> failureReportedFor_;
    bool toldNoAudioOutput_ = false;
};

} // namespace zelvo
