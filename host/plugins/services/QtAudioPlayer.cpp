#include "QtAudioPlayer.h"

#include "platform/PlatformError.h"
#include "platform/SignalOrTimeout.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>

namespace zelvo::host {

Q_LOGGING_CATEGORY(logAudioPlayer, "zelvo.player")

namespace {

using State = platform::AudioPlayerPlugin::ProcessingState;

State stateOf(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::InvalidMedia:
        return State::idle;
    case QMediaPlayer::LoadingMedia:
        return State::loading;
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        return State::buffering;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        return State::ready;
    case QMediaPlayer::EndOfMedia:
        return State::completed;
    }
    return State::idle;
}

constexpr auto loadTimeout = std::chrono::seconds(15);

bool systemHasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace

QtAudioPlayer::QtAudioPlayer(QObject* parent) : AudioPlayerPlugin(parent) {
    setOutputCheck({});
}

void QtAudioPlayer::setOutputCheck(std::function<bool()> outputAvailable) {
    outputAvailable_ = outputAvailable ? std::move(outputAvailable) : &systemHasAudioOutput;
}

QMediaPlayer* QtAudioPlayer::media() {
    if (player_)
        return player_;
    // Made on first use: bringing up the media backend takes time the start does not need.
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (backend != "gstreamer")
        qCWarning(logAudioPlayer) << "The media backend is"
                                  << (backend.isEmpty() ? "Qt's default" : backend)
                                  << "instead of gstreamer; playback may fail without a sound card";
    player_ = new QMediaPlayer(this);
    // Without an output attached the player reports no duration.
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::positionChanged, this, &QtAudioPlayer::positionChanged);
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 milliseconds) {
        applyPendingSpeed();
        Q_EMIT durationChanged(milliseconds);
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                applyPendingSpeed();
                Q_EMIT playingChanged(state == QMediaPlayer::PlayingState);
            });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                state_ = stateOf(status);
                Q_EMIT processingStateChanged(state_);
            });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) {
                qCWarning(logAudioPlayer) << "Playback failed:" << message;
                mediaFailed_ = true;
                Q_EMIT errorOccurred(message);
            });
    output_->setVolume(float(volume_));
    speedPending_ = true;
    return player_;
}

void QtAudioPlayer::dropMedia() {
    if (!player_)
        return;
    player_->disconnect(this);
    player_->deleteLater();
    output_->deleteLater();
    player_ = nullptr;
    output_ = nullptr;
    mediaFailed_ = false;
    state_ = ProcessingState::idle;
}

QCoro::Task<> QtAudioPlayer::setFilePath(QString path) {
    if (!QFileInfo(path).isFile())
        throw platform::PlatformError(QStringLiteral("No audio file at %1").arg(path));
    QPointer<QtAudioPlayer> self(this);
    // A media player that failed fails the files after it too: a new one plays the next.
    if (mediaFailed_)
        dropMedia();
    QPointer<QMediaPlayer> loading(media());
    loading->stop();
    loading->setSource(QUrl::fromLocalFile(path));
    // A new file starts at the recorded speed, whatever rate Qt still holds.
    speedPending_ = true;
    const auto deadline = std::chrono::steady_clock::now() + loadTimeout;
    // Awaited on this object, not on the media player, which a newer file may replace.
    while (self && loading && loading == player_) {
        const QMediaPlayer::MediaStatus status = loading->mediaStatus();
        if (status == QMediaPlayer::InvalidMedia || loading->error() != QMediaPlayer::NoError) {
            const QString message = loading->errorString();
            dropMedia();
            throw platform::PlatformError(QStringLiteral("Cannot play %1: %2").arg(path, message));
        }
        if (stateOf(status) == State::ready || stateOf(status) == State::buffering)
            co_return;
        if (std::chrono::steady_clock::now() > deadline)
            throw platform::PlatformError(QStringLiteral("Loading %1 timed out").arg(path));
        // Checked again at least every 200 ms: an error may come without a status change.
        co_await SignalOrTimeout(this, &QtAudioPlayer::processingStateChanged,
                                 std::chrono::milliseconds(200));
    }
}

void QtAudioPlayer::play() {
    QMediaPlayer* player = media();
    player->play();
    applyPendingSpeed();
    // Qt reports the position on its periodic update only, the first one a good part of a
    // second after the press. Reported here, once Qt's play() has returned: a listener may
    // pause or seek at once, which Qt's player does not take from inside its own signals.
    if (player == player_ && player->playbackState() == QMediaPlayer::PlayingState)
        Q_EMIT positionChanged(player->position());
    // Without an output GStreamer plays into nothing and only logs that it could not connect.
    if (!outputAvailable_()) {
        qCWarning(logAudioPlayer) << "No audio output is available";
        Q_EMIT audioOutputMissing();
    }
}

void QtAudioPlayer::applyPendingSpeed() {
    // Qt changes the rate by seeking from the position to the end of the file: that fails
    // while the file is not playing or its length is unknown, and Qt then keeps the rate as if
    // it held. So the rate waits for both, and is set anew even when Qt says it has it.
    if (!speedPending_ || !player_ || player_->playbackState() != QMediaPlayer::PlayingState ||
        player_->duration() <= 0)
        return;
    speedPending_ = false;
    if (player_->playbackRate() == speed_)
        player_->setPlaybackRate(speed_ == 1.0 ? 0.5 : 1.0);
    player_->setPlaybackRate(speed_);
}

void QtAudioPlayer::pause() {
    media()->pause();
}

void QtAudioPlayer::stop() {
    media()->stop();
}

void QtAudioPlayer::seek(std::chrono::milliseconds position) {
    media()->setPosition(position.count());
}

bool QtAudioPlayer::playing() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

platform::AudioPlayerPlugin::ProcessingState QtAudioPlayer::processingState() const {
    return state_;
}

std::chrono::milliseconds QtAudioPlayer::position() const {
    return std::chrono::milliseconds(player_ ? player_->position() : 0);
}

std::optional<std::chrono::milliseconds> QtAudioPlayer::duration() const {
    if (!player_ || player_->duration() <= 0)
        return std::nullopt;
    return std::chrono::milliseconds(player_->duration());
}

double QtAudioPlayer::volume() const {
    return volume_;
}

void QtAudioPlayer::setVolume(double gain) {
    volume_ = std::clamp(gain, 0.0, 1.0);
    if (output_)
        output_->setVolume(float(volume_));
}

double QtAudioPlayer::speed() const {
    return speed_;
}

void QtAudioPlayer::setSpeed(double rate) {
    speed_ = rate;
    speedPending_ = true;
    applyPendingSpeed();
}

} // namespace zelvo::host
