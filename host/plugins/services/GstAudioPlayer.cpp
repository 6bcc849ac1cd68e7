#include "GstAudioPlayer.h"

#include "platform/PlatformError.h"
#include "platform/SignalOrTimeout.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <gst/gst.h>
#include <memory>

namespace zelvo::host {

Q_LOGGING_CATEGORY(logAudioPlayer, "zelvo.player")

namespace {

using State = platform::AudioPlayerPlugin::ProcessingState;

constexpr auto loadTimeout = std::chrono::seconds(15);
constexpr auto positionInterval = std::chrono::milliseconds(100);

// playbin's own flags: decode the audio only, and set the volume in the pipeline.
constexpr int playAudioOnly = 1 << 1;
constexpr int playSoftVolume = 1 << 4;

bool gstreamerReady() {
    static const bool ready = [] {
        GError* failure = nullptr;
        if (gst_init_check(nullptr, nullptr, &failure))
            return true;
        qCWarning(logAudioPlayer) << "GStreamer cannot start:"
                                  << (failure ? failure->message : "no reason given");
        g_clear_error(&failure);
        return false;
    }();
    return ready;
}

// The outputs GStreamer's device providers (the sound server's, ALSA's) list. Asked of GStreamer
// itself: Qt Multimedia, which asks the same providers, would load a score of libraries at the
// program's start for this one question.
bool systemHasAudioOutput() {
    if (!gstreamerReady())
        return false;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    GList* outputs = gst_device_monitor_get_devices(monitor);
    const bool any = outputs != nullptr;
    g_list_free_full(outputs, gst_object_unref);
    gst_object_unref(monitor);
    return any;
}

QString errorText(GstMessage* message) {
    GError* failure = nullptr;
    gchar* details = nullptr;
    gst_message_parse_error(message, &failure, &details);
    const QString text = QString::fromUtf8(failure ? failure->message : "unknown error");
    qCDebug(logAudioPlayer) << "Playback error details:" << details;
    g_clear_error(&failure);
    g_free(details);
    return text;
}

} // namespace

// Carries the bus's messages from GStreamer's threads to the player's thread, where the player
// reads them in the order they were posted. The player takes the handler away before it goes.
struct GstBusForwarding {
    static GstBusSyncReply forward(GstBus*, GstMessage* message, gpointer owner) {
        auto* player = static_cast<GstAudioPlayer*>(owner);
        const int load = player->load_.load();
        std::shared_ptr<GstMessage> held(gst_message_ref(message), gst_message_unref);
        QMetaObject::invokeMethod(
            player, [player, held, load] { player->handle(held.get(), load); },
            Qt::QueuedConnection);
        return GST_BUS_DROP;
    }
};

GstAudioPlayer::GstAudioPlayer(QObject* parent) : AudioPlayerPlugin(parent) {
    setOutputCheck({});
    positionTimer_.setInterval(positionInterval);
    connect(&positionTimer_, &QTimer::timeout, this, &GstAudioPlayer::reportPosition);
}

GstAudioPlayer::~GstAudioPlayer() {
    dropPipeline();
}

void GstAudioPlayer::dropPipeline() {
    if (!playbin_)
        return;
    // Stops GStreamer's threads first, so none posts to the handler once it is gone.
    gst_element_set_state(playbin_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(playbin_);
    playbin_ = nullptr;
    pipelineFailed_ = false;
}

void GstAudioPlayer::setOutputCheck(std::function<bool()> outputAvailable) {
    outputAvailable_ = outputAvailable ? std::move(outputAvailable) : &systemHasAudioOutput;
}

GstElement* GstAudioPlayer::pipeline() {
    // Made on first use: bringing up GStreamer takes time the start does not need.
    if (playbin_ || !gstreamerReady())
        return playbin_;
    playbin_ = gst_element_factory_make("playbin", "zelvo-player");
    if (!playbin_) {
        qCWarning(logAudioPlayer) << "GStreamer has no playbin (gstreamer1.0-plugins-base)";
        return nullptr;
    }
    gst_object_ref_sink(playbin_);
    g_object_set(playbin_, "flags", playAudioOnly | playSoftVolume, "volume", volume_, nullptr);
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, &GstBusForwarding::forward, this, nullptr);
    gst_object_unref(bus);
    return playbin_;
}

QCoro::Task<> GstAudioPlayer::setFilePath(QString path) {
    if (!QFileInfo(path).isFile())
        throw platform::PlatformError(QStringLiteral("No audio file at %1").arg(path));
    // A playbin that failed fails the files after it too: a new one plays the next.
    if (pipelineFailed_)
        dropPipeline();
    GstElement* bin = pipeline();
    if (!bin)
        throw platform::PlatformError(QStringLiteral("No audio player to play %1").arg(path));

    // Ready stops the previous file's threads before the new file is named.
    gst_element_set_state(bin, GST_STATE_READY);
    const int load = ++load_;
    positionTimer_.stop();
    setPlaying(false);
    loaded_ = false;
    loadFailure_.clear();
    duration_.reset();
    lastPosition_ = 0;
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    g_object_set(bin, "uri", uri.constData(), nullptr);
    setProcessingState(State::loading);
    gst_element_set_state(bin, GST_STATE_PAUSED);

    QPointer<GstAudioPlayer> self(this);
    const auto deadline = std::chrono::steady_clock::now() + loadTimeout;
    // A newer file loaded meanwhile ends this wait.
    while (self && load_ == load) {
        if (!loadFailure_.isEmpty())
            throw platform::PlatformError(
                QStringLiteral("Cannot play %1: %2").arg(path, loadFailure_));
        if (loaded_)
            co_return;
        if (std::chrono::steady_clock::now() > deadline) {
            gst_element_set_state(bin, GST_STATE_READY);
            setProcessingState(State::idle);
            throw platform::PlatformError(QStringLiteral("Loading %1 timed out").arg(path));
        }
        co_await SignalOrTimeout(this, &GstAudioPlayer::processingStateChanged,
                                 std::chrono::milliseconds(200));
    }
}

void GstAudioPlayer::handle(GstMessage* message, int load) {
    if (load != load_ || !playbin_)
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
        if (!loaded_)
            onLoaded();
        else
            reportPosition(); // a seek has settled
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        if (loaded_)
            readDuration();
        break;
    case GST_MESSAGE_EOS:
        onEnd();
        break;
    case GST_MESSAGE_ERROR:
        onError(message);
        break;
    default:
        break;
    }
}

void GstAudioPlayer::onLoaded() {
    loaded_ = true;
    readDuration();
    // The chosen speed holds for every file: a new file starts at it.
    if (speed_ != 1.0)
        seekTo(0);
    setProcessingState(State::ready);
}

void GstAudioPlayer::onEnd() {
    positionTimer_.stop();
    if (duration_)
        lastPosition_ = *duration_;
    Q_EMIT positionChanged(lastPosition_);
    setPlaying(false);
    setProcessingState(State::completed);
}

void GstAudioPlayer::onError(GstMessage* message) {
    const QString text = errorText(message);
    // One failure posts several errors, the first telling most: it alone is reported.
    if (pipelineFailed_) {
        qCDebug(logAudioPlayer) << "And then:" << text;
        return;
    }
    qCWarning(logAudioPlayer) << "Playback failed:" << text;
    pipelineFailed_ = true;
    positionTimer_.stop();
    gst_element_set_state(playbin_, GST_STATE_READY);
    loaded_ = false;
    loadFailure_ = text;
    setPlaying(false);
    setProcessingState(State::idle);
    Q_EMIT errorOccurred(text);
}

void GstAudioPlayer::readDuration() {
    gint64 nanoseconds = 0;
    if (!gst_element_query_duration(playbin_, GST_FORMAT_TIME, &nanoseconds) || nanoseconds <= 0)
        return;
    const qint64 milliseconds = nanoseconds / GST_MSECOND;
    if (duration_ == milliseconds)
        return;
    duration_ = milliseconds;
    Q_EMIT durationChanged(milliseconds);
}

void GstAudioPlayer::seekTo(qint64 milliseconds) {
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(playbin_, speed_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                          milliseconds * GST_MSECOND, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE))
        qCWarning(logAudioPlayer) << "Seeking to" << milliseconds << "ms at speed" << speed_
                                  << "failed";
    lastPosition_ = milliseconds;
}

void GstAudioPlayer::play() {
    if (!playbin_ || !loaded_) {
        qCWarning(logAudioPlayer) << "Play pressed with no file loaded";
        return;
    }
    if (state_ == State::completed) {
        seekTo(0);
        setProcessingState(State::ready);
    }
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    setPlaying(true);
    positionTimer_.start();
    // Reported at once, not at the first periodic report a tenth of a second later.
    Q_EMIT positionChanged(position().count());
    // Without an output GStreamer plays into nothing and says nothing of it.
    if (!outputAvailable_()) {
        qCWarning(logAudioPlayer) << "No audio output is available";
        Q_EMIT audioOutputMissing();
    }
}

void GstAudioPlayer::pause() {
    if (!playbin_ || !loaded_)
        return;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    positionTimer_.stop();
    setPlaying(false);
    reportPosition();
}

void GstAudioPlayer::stop() {
    positionTimer_.stop();
    setPlaying(false);
    if (!playbin_ || !loaded_)
        return;
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    seekTo(0);
    Q_EMIT positionChanged(0);
    if (state_ == State::completed)
        setProcessingState(State::ready);
}

void GstAudioPlayer::seek(std::chrono::milliseconds position) {
    if (!playbin_ || !loaded_) {
        lastPosition_ = position.count();
        return;
    }
    seekTo(position.count());
    if (state_ == State::completed)
        setProcessingState(State::ready);
    Q_EMIT positionChanged(position.count());
}

bool GstAudioPlayer::playing() const {
    return playing_;
}

platform::AudioPlayerPlugin::ProcessingState GstAudioPlayer::processingState() const {
    return state_;
}

std::chrono::milliseconds GstAudioPlayer::position() const {
    gint64 nanoseconds = 0;
    if (playbin_ && loaded_ && state_ != State::completed &&
        gst_element_query_position(playbin_, GST_FORMAT_TIME, &nanoseconds) && nanoseconds >= 0)
        lastPosition_ = nanoseconds / GST_MSECOND;
    return std::chrono::milliseconds(lastPosition_);
}

std::optional<std::chrono::milliseconds> GstAudioPlayer::duration() const {
    if (!duration_)
        return std::nullopt;
    return std::chrono::milliseconds(*duration_);
}

double GstAudioPlayer::volume() const {
    return volume_;
}

void GstAudioPlayer::setVolume(double gain) {
    volume_ = std::clamp(gain, 0.0, 1.0);
    if (playbin_)
        g_object_set(playbin_, "volume", volume_, nullptr);
}

double GstAudioPlayer::speed() const {
    return speed_;
}

void GstAudioPlayer::setSpeed(double rate) {
    if (rate <= 0) {
        qCWarning(logAudioPlayer) << "Ignoring the speed" << rate;
        return;
    }
    speed_ = rate;
    // A file not yet loaded starts at the speed once it is.
    if (playbin_ && loaded_)
        seekTo(position().count());
}

void GstAudioPlayer::setPlaying(bool playing) {
    if (playing_ == playing)
        return;
    playing_ = playing;
    Q_EMIT playingChanged(playing);
}

void GstAudioPlayer::setProcessingState(ProcessingState state) {
    state_ = state;
    Q_EMIT processingStateChanged(state);
}

void GstAudioPlayer::reportPosition() {
    Q_EMIT positionChanged(position().count());
}

} // namespace zelvo::host
