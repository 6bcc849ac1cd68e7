/*
 * Implements the application's audio player on top of a platform player plugin that is looked up
 * on first use. play either toggles the chapter already loaded, downloads a missing chapter and
 * calls play again once its file is written, or loads the list and starts the file. startChapter
 * reads the MP3 length, loads the file into the plugin, plays it and stores the chapter index.
 * When the plugin reports completion, a throttled advance plays the next chapter. If that chapter
 * is still downloading, advance parks its index until the download helper's chapterDone signal
 * arrives. Speed, loop mode, chapter and position go to Preferences.
 */
#include "AudioPlayerService.h"

#include "ChapterDownloads.h"
#include "PlayerLogging.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "platform/AudioSessionPlugin.h"
#include "platform/Mp3HeaderPlugin.h"
#include "platform/PlatformError.h"
#include "settings/AudioDurationExtensions.h"
#include "settings/Preferences.h"
#include "settings/SpeedExtensions.h"

namespace zelvo {

namespace {

// Only the four timed modes give a sleep time, which is the minutes of the name as seconds, e.g.
// minute45 gives 2700 s. The repeat modes give none, so setStopDuration starts no timer for them.
std::optional<std::chrono::seconds> sleepTimeOf(AudioDuration mode) {
    switch (mode) {
    case AudioDuration::minute60:
        return std::chrono::seconds(3600);
    case AudioDuration::minute45:
        return std::chrono::seconds(2700);
    case AudioDuration::minute30:
        return std::chrono::seconds(1800);
    case AudioDuration::minute15:
        return std::chrono::seconds(900);
    case AudioDuration::loopAll:
    case AudioDuration::oneItem:
    case AudioDuration::loopOne:
        break;
    }
    return std::nullopt;
}

} // namespace

// The download helper's chapterDone is connected once here, so a chapter that advance is waiting
// for can start whenever any chapter download finishes.
AudioPlayerService::AudioPlayerService() : sleepClock_(std::make_unique<TimerClock>()) {
    connect(&AudioDownloadHelper::instance(), &AudioDownloadHelper::chapterDone, this,
            &AudioPlayerService::playNextWhenWritten);
}

AudioPlayerService& AudioPlayerService::instance() {
    return AppContext::current().service<AudioPlayerService>();
}

// The plugin is looked up once and cached. The volume and speed reset and the connections below
// run only when a plugin is found anew, so repeated calls never connect twice. player_ is a
// QPointer, so a plugin that was destroyed is looked up and connected again on the next call. With
// no plugin, every caller gets null and skips its action.
platform::AudioPlayerPlugin* AudioPlayerService::player() {
    if (player_)
        return player_;
    player_ = findPlugin<platform::AudioPlayerPlugin>();
    if (!player_) {
        qCWarning(logPlayer) << "No audio player is registered";
        return nullptr;
    }
    player_->setVolume(1.0);
    player_->setSpeed(1.0);
    connect(player_, &platform::AudioPlayerPlugin::positionChanged, this,
            &AudioPlayerService::positionChanged);
    connect(player_, &platform::AudioPlayerPlugin::playingChanged, this,
            &AudioPlayerService::playingChanged);
    connect(player_, &platform::AudioPlayerPlugin::processingStateChanged, this,
            &AudioPlayerService::onProcessingState);
    connect(player_, &platform::AudioPlayerPlugin::errorOccurred, this,
            &AudioPlayerService::stopOnError);
    connect(player_, &platform::AudioPlayerPlugin::audioOutputMissing, this,
            &AudioPlayerService::tellNoAudioOutput);
    return player_;
}

std::optional<ChapterList> AudioPlayerService::loadedList() const {
    if (!audiosModel_)
        return std::nullopt;
    return ChapterList{*audiosModel_, listRevision_};
}

// A chapter counts as loaded only for the same reading of the list and when its first equal entry
// in the queue sits at currentIndex_. An empty queue or a list with revision 0 never matches.
bool AudioPlayerService::isLoadedChapter(const ChapterList& list, const AudioItem& chapter) const {
    const std::optional<ChapterList> loaded = loadedList();
    if (!loaded || !list.sameReadingAs(*loaded) || queue_.isEmpty())
        return false;
    return queue_.indexOf(chapter) == currentIndex_;
}

QCoro::Task<> AudioPlayerService::play(ChapterList list, AudioItem chapter,
                                       std::function<void()> onError) {
    QPointer<AudioPlayerService> self(this);
    // An explicit start replaces a wait for the next chapter's download.
    awaitedChapterIndex_.reset();
    if (auto* session = findPlugin<platform::AudioSessionPlugin>())
        co_await session->activateForMusic();
    if (!self)
        co_return;
    // A second press on the chapter already loaded pauses or resumes it instead of restarting it.
    if (isLoadedChapter(list, chapter)) {
        toggle();
        co_return;
    }
    const bool onDisk = co_await AudioFileExtensions::isDownloaded(chapter);
    if (!self)
        co_return;
    // A chapter not on disk is downloaded in the background. Once its file is written,
    // downloadThenPlay calls play again, which then takes the on-disk path below.
    if (!onDisk) {
        startDetached(downloadThenPlay(list, chapter),
                      {logPlayer(), QStringLiteral("Downloading a chapter to play"),
                       qtTrId("player.download_failed")});
        co_return;
    }
    load(list, chapter);
    const QString path = AudioFileExtensions::chapterFile(chapter).value_or(QString());
    QCoro::Task<> starting = startChapter(path, std::move(onError));
    co_await starting;
}

QCoro::Task<> AudioPlayerService::downloadThenPlay(ChapterList list, AudioItem chapter) {
    QPointer<AudioPlayerService> self(this);
    auto playWhenWritten = [self, list, chapter] {
        if (self)
            self->playDetached(list, chapter);
    };
    QCoro::Task<> downloading = requestChapterDownload(chapter, playWhenWritten);
    co_await downloading;
}

void AudioPlayerService::playDetached(const ChapterList& list, const AudioItem& chapter) {
    startDetached(play(list, chapter),
                  {logPlayer(), QStringLiteral("Playing a chapter"), qtTrId("player.play_failed")});
}

void AudioPlayerService::load(const ChapterList& list, const AudioItem& chapter) {
    audiosModel_ = list.audiobook;
    listRevision_ = list.revision;
    bookId_ = list.audiobook.id.value_or(-1);
    queue_ = list.audiobook.items.value_or(QList<AudioItem>());
    // indexOf gives -1 when the chapter is not in the queue, and rememberChapter then stores
    // nothing.
    currentIndex_ = queue_.indexOf(chapter);
    Q_EMIT loadedChanged();
}

QCoro::Task<> AudioPlayerService::startChapter(QString path, std::function<void()> onError) {
    QPointer<AudioPlayerService> self(this);
    // Each start gets a new count, so stopOnError can tell a new failure from a second report of
    // the same one.
    ++chapterStarts_;
    if (auto* header = findPlugin<platform::Mp3HeaderPlugin>()) {
        auto reading = header->readDuration(path);
        const auto length = co_await reading;
        if (!self)
            co_return;
        // An unreadable header keeps the previous chapterLength_ and calls onError, but the file
        // is still played.
        if (length)
            chapterLength_ = std::chrono::duration_cast<Seconds>(*length);
        else if (onError)
            onError();
    }
    auto* audio = player();
    if (!audio) {
        showNotice(qtTrId("player.play_failed"));
        co_return;
    }
    // The plugin gets its own guard because it can be destroyed while the file loads, even when
    // the service survives.
    QPointer<platform::AudioPlayerPlugin> guardedAudio(audio);
    try {
        QCoro::Task<> loading = audio->setFilePath(path);
        co_await loading;
    } catch (const platform::PlatformError& error) {
        if (self)
            self->stopOnError(error.message());
        co_return;
    }
    if (!self || !guardedAudio)
        co_return;
    guardedAudio->play();
    self->rememberChapter();
    Q_EMIT self->chapterStarted();
}

void AudioPlayerService::rememberChapter() {
    // A bookId_ of -1 means no audiobook is loaded, and a negative index means a chapter outside
    // the queue; neither case is stored.
    if (bookId_ == -1 || currentIndex_ < 0)
        return;
    Preferences::instance().setLastAudio(QString::number(bookId_), int(currentIndex_));
}

void AudioPlayerService::stopOnError(const QString& reason) {
    qCWarning(logPlayer).noquote() << "Playback stopped:" << reason;
    awaitedChapterIndex_.reset();
    // The player is stopped on every report; only the notice is limited to one per chapter start.
    if (player_)
        player_->stop();
    // The player reports a failure both as an error and by failing the load.
    if (failureReportedFor_ == chapterStarts_)
        return;
    failureReportedFor_ = chapterStarts_;
    showNotice(qtTrId("player.play_failed"));
}

void AudioPlayerService::tellNoAudioOutput() {
    // The player logs each time; the user hears it once.
    if (toldNoAudioOutput_)
        return;
    toldNoAudioOutput_ = true;
    showNotice(qtTrId("player.no_audio_output"));
}

void AudioPlayerService::onProcessingState(ProcessingState state) {
    Q_EMIT processingStateChanged(state);
    // Moving on is limited to once per throttleInterval, so completion reports that arrive close
    // together lead to a single advance.
    if (state == ProcessingState::completed)
        completionThrottle_.throttle([this] { advance(); });
}

void AudioPlayerService::advance() {
    if (player_) {
        player_->pause();
        player_->stop();
    }
    // Example: with a queue of 5 and currentIndex_ 4, next is 5 and the queue has ended, so
    // playback stays stopped. The same happens with no audiobook or an index of -1.
    const qint64 next = currentIndex_ + 1;
    if (!audiosModel_ || currentIndex_ < 0 || next >= queue_.size())
        return;
    // A request for a chapter that is downloading would cancel it: wait for its file instead.
    if (AudioDownloadHelper::instance().isDownloadingAudio(queue_.at(next))) {
        qCInfo(logPlayer) << "Chapter" << queue_.at(next).id.value_or(-1)
                          << "plays once its download ends";
        awaitedChapterIndex_ = next;
        return;
    }
    playAt(next);
}

void AudioPlayerService::playNextWhenWritten() {
    // chapterDone fires for any chapter, so the awaited one is checked on disk before it plays.
    // Its index is also checked against the queue, which clear or load may have replaced
    // meanwhile.
    if (!awaitedChapterIndex_ || *awaitedChapterIndex_ >= queue_.size())
        return;
    const qint64 index = *awaitedChapterIndex_;
    if (!AudioFileExtensions::isDownloadedSync(queue_.at(index)))
        return;
    awaitedChapterIndex_.reset();
    playAt(index);
}

void AudioPlayerService::playAt(qint64 index) {
    const std::optional<ChapterList> loaded = loadedList();
    if (!loaded || index < 0 || index >= queue_.size())
        return;
    playDetached(*loaded, queue_.at(index));
}

void AudioPlayerService::toggle() {
    if (isPlaying())
        pause();
    else if (auto* audio = player())
        audio->play();
}

void AudioPlayerService::playButton() {
    toggle();
}

void AudioPlayerService::pause() {
    if (auto* audio = player())
        audio->pause();
}

void AudioPlayerService::seek(Milliseconds position) {
    if (auto* audio = player())
        audio->seek(position);
}

void AudioPlayerService::next10() {
    const Milliseconds target = position() + skipStep;
    // An unknown duration counts as 0, so a forward skip needs a known length that fits the
    // target. Example: at 95 s of a 100 s chapter, the target of 105 s exceeds it and no seek
    // happens.
    if (duration().value_or(Milliseconds(0)) >= target)
        seek(target);
}

void AudioPlayerService::previos10() {
    const Milliseconds target = position() - skipStep;
    // The backward skip clamps at the start: at 4 s, the target of -6 s becomes 0.
    seek(target < Milliseconds(0) ? Milliseconds(0) : target);
}

void AudioPlayerService::nextButton() {
    playAt(currentIndex_ + 1);
}

void AudioPlayerService::prevButton() {
    if (currentIndex_ > 0)
        playAt(currentIndex_ - 1);
}

void AudioPlayerService::clear(qint64 audiobookId) {
    // A page for the audiobook already loaded keeps its playback. Any other id, and always -1,
    // resets everything and stops the player; currentIndex_ goes back to 0, not -1.
    if (bookId_ == audiobookId && audiobookId != -1)
        return;
    bookId_ = -1;
    currentIndex_ = 0;
    queue_ = QList<AudioItem>();
    audiosModel_.reset();
    listRevision_ = 0;
    awaitedChapterIndex_.reset();
    if (auto* audio = player()) {
        audio->stop();
        audio->seek(Milliseconds(0));
    }
    Q_EMIT loadedChanged();
}

QCoro::Task<> AudioPlayerService::init() {
    if (auto* audio = player()) {
        // The small epsilon keeps a volume such as 0.29, whose product with 100 is
        // 28.999999999999996 in double, from truncating to 28.
        volume_ = int(audio->volume() * 100 + 1e-6);
        Q_EMIT volumeChanged(volume_);
    }
    co_return;
}

double AudioPlayerService::getVolume() const {
    return player_ ? player_->volume() : 1.0;
}

void AudioPlayerService::setVolume(double percent) {
    // The percent is scaled to the plugin's 0.0–1.0 range, e.g. 45 becomes 0.45. volume_ keeps the
    // truncated percent even when there is no plugin.
    if (auto* audio = player())
        audio->setVolume(percent / 100.0);
    volume_ = int(percent);
    Q_EMIT volumeChanged(volume_);
}

void AudioPlayerService::setSpeed(Speed speed) {
    speed_ = speed;
    const double rate = SpeedExtensions::getRate(speed);
    if (auto* audio = player())
        audio->setSpeed(rate);
    Preferences::instance().setSpeed(rate);
}

void AudioPlayerService::setStopDuration(AudioDuration mode) {
    loopMode_ = mode;
    Preferences::instance().setLoopMode(AudioDurationExtensions::name(mode));
    // Any running timer is cancelled first. Choosing a repeat mode therefore turns the sleep timer
    // off, and choosing a timed mode again restarts the countdown at its full length.
    sleepTimer_.reset();
    const auto sleepTime = sleepTimeOf(mode);
    if (!sleepTime)
        return;
    sleepTimer_ = sleepClock_->start(*sleepTime, [this] {
        qCInfo(logPlayer) << "Sleep timer: pausing";
        pause();
        // The handle goes after its own expiry has been delivered.
        if (sleepTimer_)
            sleepTimer_.release()->deleteLater();
    });
}

void AudioPlayerService::setSleepClock(std::unique_ptr<OneShotClock> clock) {
    // The running timer came from the old clock, so it is dropped before that clock goes.
    sleepTimer_.reset();
    sleepClock_ = std::move(clock);
}

void AudioPlayerService::setClock(Throttling::Clock clock) {
    completionThrottle_.setClock(clock);
    positionThrottle_.setClock(std::move(clock));
}

void AudioPlayerService::saveLastPosition(std::optional<int> seconds) {
    // Nothing is stored for an unknown or zero position, with no audiobook or an empty queue, or
    // while the player reports no duration.
    if (!seconds || *seconds == 0 || !audiosModel_ || queue_.isEmpty() || !duration())
        return;
    const int position = *seconds;
    positionThrottle_.throttle([this, position] {
        const QString id = QString::number(bookId_);
        // The key joins the book id and the chapter length, e.g. book 12 with an 1800 s chapter
        // gives "12,1800"; an unknown length is written as "null".
        const QString length =
            chapterLength_ ? QString::number(chapterLength_->count()) : QStringLiteral("null");
        Preferences& preferences = Preferences::instance();
        preferences.setLastAudio(id, int(currentIndex_));
        preferences.setLastAudioDuration(id + QLatin1Char(',') + length, position);
    });
}

std::optional<qint64> AudioPlayerService::getPlayingId() const {
    // currentIndex_ can be -1 after load, or 0 with an empty queue after clear, hence the range
    // check.
    if (currentIndex_ < 0 || currentIndex_ >= queue_.size())
        return std::nullopt;
    return queue_.at(currentIndex_).id;
}

QString AudioPlayerService::currentChapterTitle() const {
    if (currentIndex_ < 0 || currentIndex_ >= queue_.size())
        return {};
    return queue_.at(currentIndex_).title.value_or(QString());
}

bool AudioPlayerService::isPlaying() const {
    return player_ && player_->playing();
}

std::optional<std::chrono::milliseconds> AudioPlayerService::duration() const {
    return player_ ? player_->duration() : std::nullopt;
}

std::chrono::milliseconds AudioPlayerService::position() const {
    return player_ ? player_->position() : Milliseconds(0);
}

AudioPlayerService::ProcessingState AudioPlayerService::processingState() const {
    return player_ ? player_->processingState() : ProcessingState::idle;
}

} // namespace zelvo
