#pragma once

#include "platform/AudioPlayerPlugin.h"

#include <QTimer>
#include <atomic>
#include <functional>

using GstElement = struct _GstElement;
using GstMessage = struct _GstMessage;

namespace zelvo::host {

struct GstBusForwarding;

// The audio player on GStreamer's playbin. It plays MP3 also where no sound card is present:
// the automatic output then falls back to a silent one that keeps time. Qt Multimedia's player
// is not used for playing: its GStreamer backend (Qt 6.4) seeks while it loads a file, and a
// streaming thread that connects the output at that moment locks it for ever now and then.
class GstAudioPlayer : public platform::AudioPlayerPlugin {
    Q_OBJECT
public:
    explicit GstAudioPlayer(QObject* parent = nullptr);
    ~GstAudioPlayer() override;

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
    friend struct GstBusForwarding;

    // The playbin, made on first use; null when GStreamer cannot make one.
    GstElement* pipeline();
    void dropPipeline();
    void handle(GstMessage* message, int load);
    void onLoaded();
    void onEnd();
    void onError(GstMessage* message);
    void readDuration();
    // Moves to `position` at the chosen speed; seeking at another rate would drop the speed.
    void seekTo(qint64 milliseconds);
    void setPlaying(bool playing);
    void setProcessingState(ProcessingState state);
    void reportPosition();

    GstElement* playbin_ = nullptr;
    // Counts the files loaded; messages about an earlier one are dropped. Read by GStreamer's
    // threads as they post.
    std::atomic<int> load_{0};
    QTimer positionTimer_;
    double volume_ = 1.0;
    double speed_ = 1.0;
    bool playing_ = false;
    // The file is loaded and can be played, sought and sped up.
    bool loaded_ = false;
    bool pipelineFailed_ = false;
    QString loadFailure_;
    mutable qint64 lastPosition_ = 0;
    std::optional<qint64> duration_;
    ProcessingState state_ = ProcessingState::idle;
    std::function<bool()> outputAvailable_;
};

} // namespace zelvo::host
