#pragma once

#include "platform/AudioPlayerPlugin.h"

#include <functional>

class QAudioOutput;
class QMediaPlayer;

namespace zelvo::host {

// The audio player on Qt Multimedia with its GStreamer backend, which plays MP3 also where no
// sound card is present. The other backend Qt may pick crashes without an audio device, so the
// program chooses GStreamer at its start ("QT_MEDIA_BACKEND"), before any thread could read the
// environment; the player only warns when it finds another choice.
class QtAudioPlayer : public platform::AudioPlayerPlugin {
    Q_OBJECT
public:
    explicit QtAudioPlayer(QObject* parent = nullptr);

    QCoro::Task<> setFilePath(QString path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(std::chrono::milliseconds position) override;

    bool playing() const override;
    ProcessingState processingState() const override;
    std::chrono::milliseconds position() const override;
    std::optional<std::chrono::milliseconds> duration() const override;

    double volume() const override;
    void setVolume(double gain) override;
    double speed() const override;
    void setSpeed(double rate) override;

    // Answers whether the system offers an audio output; Qt's list of outputs unless set.
    void setOutputCheck(std::function<bool()> outputAvailable);

private:
    QMediaPlayer* media();
    // Lets go of the media player; the next use makes a new one.
    void dropMedia();
    void applyPendingSpeed();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    double volume_ = 1.0;
    double speed_ = 1.0;
    // The chosen speed is yet to reach the file that is loaded.
    bool speedPending_ = false;
    bool mediaFailed_ = false;
    ProcessingState state_ = ProcessingState::idle;
    std::function<bool()> outputAvailable_;
};

} // namespace zelvo::host
