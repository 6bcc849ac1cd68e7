#pragma once

#include "Speed.h"

#include <QString>
#include <array>

namespace zelvo {

class SpeedExtensions {
public:
    SpeedExtensions() = delete;

    static constexpr std::array<Speed, 9> values{Speed::speed_08, Speed::speed_09, Speed::simple,
                                                 Speed::speed_11, Speed::speed_12, Speed::speed_13,
                                                 Speed::speed_14, Speed::speed_15, Speed::speed_2};

    // The label of the speed choosers: the rate with an "x", the normal speed by its translation.
    static QString getName(Speed speed);

    // The playback rate handed to the player (1.0 is the recorded speed).
    static double getRate(Speed speed);
};

} // namespace zelvo
