#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace zelvo {

// The title bar of a page pushed in the phone layout: a back arrow that closes the page and the
// title, on the card colour of the look with a thin line under it.
class CompactTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 52;

    CompactTitleBar(const QString& title, QWidget* parent);

    QLabel* title() const { return title_; }
    QToolButton* backButton() const { return back_; }
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    QToolButton* back_;
    QLabel* title_;
};

} // namespace zelvo
