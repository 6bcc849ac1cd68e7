#pragma once

namespace zelvo {

// The playback speeds of the audio player, slowest first.
enum class Speed {
    speed_08,
    speed_09,
    simple,
    speed_11,
    speed_12,
    speed_13,
    speed_14,
    speed_15,
    speed_2,
};

} // namespace zelvo
