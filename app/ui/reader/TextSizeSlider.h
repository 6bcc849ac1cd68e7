#pragma once

#include <QSlider>

namespace zelvo {

// The text-size slider of the reading settings: 14 to 34 in steps of 2, a green track and a
// square thumb that shows the current size.
class TextSizeSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int smallest = 14;
    static constexpr int largest = 35;
    static constexpr int step = 2;
    static constexpr int thumbSize = 32;

    explicit TextSizeSlider(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {240, thumbSize + 12}; }
    // The nearest size the slider can take.
    static int snapped(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int valueAt(int x) const;
    int thumbLeft() const;
};

} // namespace zelvo
