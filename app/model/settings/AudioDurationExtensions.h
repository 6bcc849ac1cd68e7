#pragma once

#include "AudioDuration.h"

#include <QString>
#include <array>

namespace zelvo {

class AudioDurationExtensions {
public:
    AudioDurationExtensions() = delete;

    static constexpr std::array<AudioDuration, 7> values{
        AudioDuration::loopAll,  AudioDuration::oneItem,  AudioDuration::loopOne,
        AudioDuration::minute60, AudioDuration::minute45, AudioDuration::minute30,
        AudioDuration::minute15};
    // The order the mode choosers list them in: "repeat one" after the minute modes.
    static constexpr std::array<AudioDuration, 7> choosersOrder{
        AudioDuration::loopAll,  AudioDuration::oneItem,  AudioDuration::minute60,
        AudioDuration::minute45, AudioDuration::minute30, AudioDuration::minute15,
        AudioDuration::loopOne};

    // The translated label of the mode choosers.
    static QString getName(AudioDuration mode);

    // The name a mode is stored under.
    static QString name(AudioDuration mode);
};

} // namespace zelvo
