#pragma once

#include "Plugin.h"

#include <QCoroTask>

namespace zelvo::platform {

// The system's audio session: asked before each start of playback to be set up for music
// (playback category, default mode) and made active.
class AudioSessionPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "audio_session";
    using Plugin::Plugin;

    // Throws PlatformError when the session refuses.
    virtual QCoro::Task<> activateForMusic() = 0;
};

} // namespace zelvo::platform
