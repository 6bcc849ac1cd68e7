/*
 * Implements the fake player as a small state machine. Loading stops playback, reports loading,
 * and then reaches ready or throws. Tests drive it with advanceTo, finish and failPlayback.
 */
#include "FakeAudioPlayer.h"

#include "platform/PlatformError.h"

#include <QFileInfo>

namespace zelvo::testing {

QCoro::Task<> FakeAudioPlayer::setFilePath(QString path) {
    // Every load counts as a stop and rewinds to zero.
    stop();
    setState(ProcessingState::loading);
    // Both failures go back to idle, but only a path in failingPaths emits an error before the
    // throw.
    if (failingPaths.contains(path) || !QFileInfo(path).isFile()) {
        setState(ProcessingState::idle);
        if (failingPaths.contains(path))
            Q_EMIT errorOccurred(QStringLiteral("Could not decode %1").arg(path));
        throw platform::PlatformError(QStringLiteral("Cannot play %1").arg(path));
    }
    loadedPaths.append(path);
    // With nextDuration empty, the length stays unknown and no durationChanged is sent.
    duration_ = nextDuration;
    if (duration_)
        Q_EMIT durationChanged(duration_->count());
    setState(ProcessingState::ready);
    co_return;
}

void FakeAudioPlayer::play() {
    // Playing after completion restarts from the beginning.
    if (state_ == ProcessingState::completed)
        position_ = std::chrono::milliseconds(0);
    setPlaying(true);
    if (!outputAvailable)
        Q_EMIT audioOutputMissing();
}

void FakeAudioPlayer::pause() {
    setPlaying(false);
    // Like the real players, a pause at the end reports completion again.
    if (state_ == ProcessingState::completed)
        Q_EMIT processingStateChanged(state_);
}

void FakeAudioPlayer::stop() {
    ++stops;
    setPlaying(false);
    position_ = std::chrono::milliseconds(0);
}

void FakeAudioPlayer::seek(std::chrono::milliseconds position) {
    position_ = position;
    Q_EMIT positionChanged(position_.count());
}

void FakeAudioPlayer::advanceTo(std::chrono::milliseconds position) {
    seek(position);
}

void FakeAudioPlayer::finish(int reports) {
    if (duration_)
        position_ = *duration_;
    setPlaying(false);
    // setState emits on every call, so each report reaches listeners even when the state is
    // already completed.
    for (int report = 0; report < reports; ++report)
        setState(ProcessingState::completed);
}

void FakeAudioPlayer::failPlayback(const QString& message) {
    Q_EMIT errorOccurred(message);
}

void FakeAudioPlayer::setPlaying(bool playing) {
    // Unlike setState, this emits only when the value changes.
    if (playing_ == playing)
        return;
    playing_ = playing;
    Q_EMIT playingChanged(playing_);
}

void FakeAudioPlayer::setState(ProcessingState state) {
    state_ = state;
    Q_EMIT processingStateChanged(state_);
}

} // namespace zelvo::testing
