#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace zelvo::platform {

// Plays one local audio file at a time, with speed, volume, seeking and position reports.
// Volume is a gain from 0.0 to 1.0, speed a rate (1.0 is the recorded speed).
class AudioPlayerPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "audio_player";
    using Plugin::Plugin;

    enum class ProcessingState { idle, loading, buffering, ready, completed };
    Q_ENUM(ProcessingState)

    // Loads the file and completes once it can be played; throws PlatformError when it cannot.
    virtual QCoro::Task<> setFilePath(QString path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops playback; the loaded file stays.
    virtual void stop() = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;

    virtual bool playing() const = 0;
    virtual ProcessingState processingState() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    // Unset until the loaded file's length is known.
    virtual std::optional<std::chrono::milliseconds> duration() const = 0;

    virtual double volume() const = 0;
    virtual void setVolume(double gain) = 0;
    virtual double speed() const = 0;
    // The rate holds for every file loaded after it, until another is set.
    virtual void setSpeed(double rate) = 0;

Q_SIGNALS:
    void positionChanged(qint64 milliseconds);
    void durationChanged(qint64 milliseconds);
    void playingChanged(bool playing);
    void processingStateChanged(zelvo::platform::AudioPlayerPlugin::ProcessingState state);
    // Playback failed (a damaged file, a device that broke down); meant for logs.
    void errorOccurred(const QString& message);
    // Playback was started while the system offers no audio output: it runs on without sound.
    void audioOutputMissing();
};

} // namespace zelvo::platform
