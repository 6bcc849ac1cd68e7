#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

namespace zelvo {

// The banner at the top of the phone section page: our drawing of an open book as wide as the
// page, over a gold bar that names the texts about the section's author. A tap, or Return,
// Enter or Space, presses it.
class QavmirimBanner : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int barHeight = 44;
    static constexpr const char* picture = "assets/images/qavmirim_banner.svg";

    explicit QavmirimBanner(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSvgRenderer drawing_;
};

} // namespace zelvo
