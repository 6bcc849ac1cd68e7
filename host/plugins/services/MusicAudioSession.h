#pragma once

#include "platform/AudioSessionPlugin.h"

namespace zelvo::host {

// This platform has no audio session to configure: playback goes straight to the sound server.
// The layer answers what the player expects, an active session set up for music, and does
// nothing else.
class MusicAudioSession : public platform::AudioSessionPlugin {
    Q_OBJECT
public:
    using platform::AudioSessionPlugin::AudioSessionPlugin;
    QCoro::Task<> activateForMusic() override;
    bool isActive() const { return active_; }

private:
    bool active_ = false;
};

} // namespace zelvo::host
