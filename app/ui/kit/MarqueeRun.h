#pragma once

#include <QEasingCurve>
#include <chrono>

namespace zelvo {

struct MarqueeTiming {
    std::chrono::milliseconds forward{6000};
    std::chrono::milliseconds back{800};
    std::chrono::milliseconds pause{800};
};

// Where a scrolling text stands at each moment of its loop (a pause, the run to the end, a
// pause, the run back), and when it next moves. Offsets are whole pixels, as the text is drawn,
// so a short run needs only a few steps a second; a fast one steps at most once a frame.
class MarqueeRun {
public:
    using Time = std::chrono::milliseconds;
    // The longest a step waits for the next: a screen's frame.
    static constexpr Time frame{16};

    MarqueeRun(MarqueeTiming timing, int range);

    int range() const { return range_; }
    void setRange(int range) { range_ = range; }
    Time period() const;
    // Counts the runs and pauses from the start of the loop: it changes when one ends.
    qint64 stageAt(Time time) const;
    int offsetAt(Time time) const;
    // The moment after `time` at which the next step shows a new offset: when the offset first
    // differs from the one at `time`, but not sooner than a frame after it.
    Time nextStepAfter(Time time) const;

private:
    struct Stage {
        Time start;
        Time end;
    };
    Stage stage(qint64 index) const;
    Time firstMoveAfter(Time time) const;

    MarqueeTiming timing_;
    int range_;
    QEasingCurve forwardCurve_{QEasingCurve::InOutQuad};
    QEasingCurve backCurve_{QEasingCurve::OutCubic};
};

} // namespace zelvo
