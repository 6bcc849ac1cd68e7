#pragma once

#include <QAbstractButton>
#include <functional>

namespace zelvo {

// The card that opens the reading plan: its picture, the plan's name in green and a forward
// arrow, on the card colour of the look. A tap (or Space/Return) runs `tapped`.
class ReadingSystemBanner : public QAbstractButton {
    Q_OBJECT
public:
    ReadingSystemBanner(std::function<void()> tapped, QWidget* parent);
    QSize sizeHint() const override { return {320, 84}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace zelvo
