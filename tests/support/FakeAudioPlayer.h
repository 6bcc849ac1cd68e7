#pragma once

#include "platform/AudioPlayerPlugin.h"

#include <QSet>
#include <QStringList>

namespace zelvo::testing {

// An audio player that plays nothing: a test moves its position, ends the chapter and makes it
// fail. Loading a file succeeds at once, unless the path is in `failingPaths` or no such file
// exists; a loaded file's length is `nextDuration`.
class FakeAudioPlayer : public platform::AudioPlayerPlugin {
    Q_OBJECT
public:
    using platform::AudioPlayerPlugin::AudioPlayerPlugin;

    QCoro::Task<> setFilePath(QString path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(std::chrono::milliseconds position) override;

    bool playing() const override { return playing_; }
    ProcessingState processingState() const override { return state_; }
    std::chrono::milliseconds position() const override { return position_; }
    std::optional<std::chrono::milliseconds> duration() const override { return duration_; }
    double volume() const override { return volume_; }
    void setVolume(double gain) override { volume_ = gain; }
    double speed() const override { return speed_; }
    void setSpeed(double rate) override { speed_ = rate; }

    // Moves the position as playback would.
    void advanceTo(std::chrono::milliseconds position);
    // The chapter ends: the player reports completion (as often as asked).
    void finish(int reports = 1);
    void failPlayback(const QString& message);

    QStringList loadedPaths;
    // Files that fail to load: reported as an error, then thrown, as Qt's player does.
    QSet<QString> failingPaths;
    // Whether the system offers an audio output; without one, playing reports it each time.
    bool outputAvailable = true;
    std::optional<std::chrono::milliseconds> nextDuration = std::chrono::seconds(60);
    int stops = 0;

private:
    void setPlaying(bool playing);
    void setState(ProcessingState state);

    bool playing_ = false;
    ProcessingState state_ = ProcessingState::idle;
    std::chrono::milliseconds position_{0};
    std::optional<std::chrono::milliseconds> duration_;
    double volume_ = 1.0;
    double speed_ = 1.0;
};

} // namespace zelvo::testing
