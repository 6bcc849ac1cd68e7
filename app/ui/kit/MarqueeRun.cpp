/*
 * Works out where a scrolling text stands at any moment and when it next moves, from elapsed time
 * alone. A loop is four stages in a fixed order (pause, forward run, pause, back run); stage turns
 * a running stage index into its start and end, stageAt finds the index for a moment, and offsetAt
 * eases within that stage. nextStepAfter searches ahead for the next whole-pixel change, held to
 * at least one frame.
 */
#include "MarqueeRun.h"

#include <algorithm>

namespace zelvo {

namespace {
constexpr int stagesPerLoop = 4;
enum StageKind { firstPause, forwardRun, secondPause, backRun };
} // namespace

MarqueeRun::MarqueeRun(MarqueeTiming timing, int range) : timing_(timing), range_(range) {}

MarqueeRun::Time MarqueeRun::period() const {
    return 2 * timing_.pause + timing_.forward + timing_.back;
}

MarqueeRun::Stage MarqueeRun::stage(qint64 index) const {
    // With the default timing a loop is 800 + 6000 + 800 + 800 = 8400; index 6 lies in loop 1,
    // which starts at 8400, and the loop below adds 800 + 6000, so stage 6 runs from 15200 to
    // 16000.
    const Time loopStart = period() * (index / stagesPerLoop);
    const Time lengths[stagesPerLoop] = {timing_.pause, timing_.forward, timing_.pause,
                                         timing_.back};
    Time start = loopStart;
    for (int kind = 0; kind < index % stagesPerLoop; ++kind)
        start += lengths[kind];
    return {start, start + lengths[index % stagesPerLoop]};
}

qint64 MarqueeRun::stageAt(Time time) const {
    // Starts at the first stage of the loop that holds `time` and walks forward: time 9000 gives
    // index 4 (8400 to 9200), whose end is past 9000, so 4 is returned.
    qint64 index = time / period() * stagesPerLoop;
    while (stage(index).end <= time)
        ++index;
    return index;
}

// As a property animation between whole offsets gives them: the eased value, truncated.
int MarqueeRun::offsetAt(Time time) const {
    const qint64 index = stageAt(time);
    const Stage shown = stage(index);
    const double progress =
        double((time - shown.start).count()) / (shown.end - shown.start).count();
    switch (index % stagesPerLoop) {
    case forwardRun:
        // The curve's value is truncated toward zero, so a pixel shows only once it is reached in
        // full.
        return int(range_ * forwardCurve_.valueForProgress(progress));
    case secondPause:
        return range_;
    case backRun:
        // Eases from the full range back down to 0.
        return int(range_ + (0 - range_) * backCurve_.valueForProgress(progress));
    default:
        return 0;
    }
}

// Within a stage the offset only grows, only shrinks or stands, so the first moment it differs
// is found by halving.
MarqueeRun::Time MarqueeRun::firstMoveAfter(Time time) const {
    const int shown = offsetAt(time);
    const qint64 first = stageAt(time);
    // Searches two loops' worth of stages at most; when none changes the offset, as with a range
    // of 0, the wait is one whole period.
    for (qint64 index = first; index < first + 2 * stagesPerLoop; ++index) {
        const Stage searched = stage(index);
        Time low = std::max(time + Time(1), searched.start);
        Time high = searched.end - Time(1);
        // The offset only rises, falls or stands within a stage, so if it still equals `shown` at
        // the stage's last moment it does not change anywhere in that stage.
        if (low > high || offsetAt(high) == shown)
            continue;
        while (low < high) {
            const Time middle = low + (high - low) / 2;
            if (offsetAt(middle) != shown)
                high = middle;
            else
                low = middle + Time(1);
        }
        return low;
    }
    return time + period();
}

MarqueeRun::Time MarqueeRun::nextStepAfter(Time time) const {
    return std::max(firstMoveAfter(time), time + frame);
}

} // namespace zelvo
