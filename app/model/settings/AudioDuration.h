#pragma once

namespace zelvo {

// The repeat and sleep-timer modes of the audio player. The minute modes pause playback after
// that many minutes; the others run no sleep timer. Stored by name
// (AudioDurationExtensions::name), so the names are data.
enum class AudioDuration {
    loopAll,
    oneItem,
    loopOne,
    minute60,
    minute45,
    minute30,
    minute15,
};

} // namespace zelvo
