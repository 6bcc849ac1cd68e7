#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

namespace zelvo {

// The card that opens the reading plan: its picture, the plan's name in green and a green
// arrow, on the card colour of the look with rounded corners and a soft shadow. A tap, or
// Return, Enter or Space, pushes the phone reading plan page onto the nearest navigation stack.
class ReadingSystemBanner : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int cardHeight = 76;

    explicit ReadingSystemBanner(QWidget* parent = nullptr);

    void openPlan();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSvgRenderer picture_;
};

} // namespace zelvo
