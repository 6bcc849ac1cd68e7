/*
 * Maps each player mode to two strings: a translated label for the choosers and a fixed name under
 * which the mode is stored.
 */
#include "AudioDurationExtensions.h"

namespace zelvo {

QString AudioDurationExtensions::getName(AudioDuration mode) {
    switch (mode) {
    case AudioDuration::loopAll:
        return qtTrId("player.loop_all");
    case AudioDuration::oneItem:
        return qtTrId("player.one_item");
    case AudioDuration::loopOne:
        return qtTrId("player.loop_one");
    case AudioDuration::minute60:
        return qtTrId("player.minute60");
    case AudioDuration::minute45:
        return qtTrId("player.minute45");
    case AudioDuration::minute30:
        return qtTrId("player.minute30");
    case AudioDuration::minute15:
        return qtTrId("player.minute15");
    }
    // Reached only for a value outside the enumerators; such a value gets the loop-all label.
    return qtTrId("player.loop_all");
}

QString AudioDurationExtensions::name(AudioDuration mode) {
    switch (mode) {
    case AudioDuration::loopAll:
        return QStringLiteral("loopAll");
    case AudioDuration::oneItem:
        return QStringLiteral("oneItem");
    case AudioDuration::loopOne:
        return QStringLiteral("loopOne");
    case AudioDuration::minute60:
        return QStringLiteral("minute60");
    case AudioDuration::minute45:
        return QStringLiteral("minute45");
    case AudioDuration::minute30:
        return QStringLiteral("minute30");
    case AudioDuration::minute15:
        return QStringLiteral("minute15");
    }
    // A value outside the enumerators is stored as loopAll, the first mode.
    return QStringLiteral("loopAll");
}

} // namespace zelvo
