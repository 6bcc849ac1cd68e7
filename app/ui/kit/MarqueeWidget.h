#pragma once

#include <QScrollArea>
#include <chrono>

class QLabel;
class QSequentialAnimationGroup;

namespace zelvo {

// One line of text that scrolls to its end and back when it does not fit: a pause, the run to
// the end, a pause, the run back, and again, for as long as the view is shown. A text that fits
// does not move, though the loop keeps its rhythm.
class MarqueeWidget : public QScrollArea {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds forward{6000};
        std::chrono::milliseconds back{800};
        std::chrono::milliseconds pause{800};
    };

    MarqueeWidget(QLabel* text, Timing timing, QWidget* parent = nullptr);
    explicit MarqueeWidget(QLabel* text, QWidget* parent = nullptr)
        : MarqueeWidget(text, Timing{}, parent) {}

    QLabel* text() const { return text_; }
    // The scroll offset where the text ends (0 when it fits).
    int scrollRange() const;
    bool isRunning() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLoop();

    QLabel* text_;
    Timing timing_;
    QSequentialAnimationGroup* loop_;
};

} // namespace zelvo
