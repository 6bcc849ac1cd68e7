/*
 * Gives each Speed its chooser label and its playback rate, one switch each. Only the normal speed
 * has a translated label instead of a number.
 */
#include "SpeedExtensions.h"

namespace zelvo {

QString SpeedExtensions::getName(Speed speed) {
    switch (speed) {
    case Speed::speed_08:
        return QStringLiteral("0.8x");
    case Speed::speed_09:
        return QStringLiteral("0.9x");
    case Speed::simple:
        return qtTrId("player.sp_simple");
    case Speed::speed_11:
        return QStringLiteral("1.1x");
    case Speed::speed_12:
        return QStringLiteral("1.2x");
    case Speed::speed_13:
        return QStringLiteral("1.3x");
    case Speed::speed_14:
        return QStringLiteral("1.4x");
    case Speed::speed_15:
        return QStringLiteral("1.5x");
    case Speed::speed_2:
        return QStringLiteral("2x");
    }
    // Reached only for a value outside the enum, which then reads as the normal speed.
    return qtTrId("player.sp_simple");
}

double SpeedExtensions::getRate(Speed speed) {
    switch (speed) {
    case Speed::speed_08:
        return 0.8;
    case Speed::speed_09:
        return 0.9;
    // `simple` is the recorded speed, rate 1.0, sitting between 0.9 and 1.1.
    case Speed::simple:
        return 1.0;
    case Speed::speed_11:
        return 1.1;
    case Speed::speed_12:
        return 1.2;
    case Speed::speed_13:
        return 1.3;
    case Speed::speed_14:
        return 1.4;
    case Speed::speed_15:
        return 1.5;
    case Speed::speed_2:
        return 2.0;
    }
    // A value outside the enum plays at the recorded speed.
    return 1.0;
}

} // namespace zelvo
