#pragma once

#include "MarqueeRun.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollArea>

class QLabel;
class QTimer;

namespace zelvo {

// One line of text that scrolls to its end and back when it does not fit: a pause, the run to
// the end, a pause, the run back, and again, for as long as the view is shown. A text that fits
// does not move and runs no loop. The text is drawn once into a picture, which each step of the
// run only moves, and a step is taken only when the text moves by a whole pixel.
class MarqueeWidget : public QScrollArea {
    Q_OBJECT
public:
    using Timing = MarqueeTiming;

    MarqueeWidget(QLabel* text, Timing timing, QWidget* parent = nullptr);
    explicit MarqueeWidget(QLabel* text, QWidget* parent = nullptr)
        : MarqueeWidget(text, Timing{}, parent) {}

    QLabel* text() const { return text_; }
    // The scroll offset where the text ends (0 when it fits).
    int scrollRange() const;
    bool isRunning() const;

    QSize sizeHint() const override;
    // The plain, opaque colour the view lies on: the view paints it itself, so that a step of
    // the run repaints the view alone and not the widgets under it, and moves what it showed
    // over, painting only the strip the text moves into.
    void setBackdrop(const QColor& color);

protected:
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startLoop();
    void stopLoop();
    // Shows the offset of this moment of the loop and waits for the next move.
    void step();
    // Runs the loop while the view is shown and its text does not fit; stops it otherwise.
    void followFit();
    bool pictureIsCurrent() const;
    void drawPicture();
    const QPixmap& shownPicture();

    QLabel* text_;
    Timing timing_;
    QTimer* nextStep_;
    QElapsedTimer sinceLoopStart_;
    MarqueeRun run_;
    qint64 stage_ = 0;
    // The label's text as it draws it, and what it was drawn from.
    QPixmap picture_;
    QString pictureText_;
    // The picture laid over the backdrop.
    QPixmap onBackdrop_;
    QColor backdrop_;
    bool drawingPicture_ = false;
};

} // namespace zelvo
