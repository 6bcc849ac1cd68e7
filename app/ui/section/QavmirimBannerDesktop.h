#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace zelvo {

// The section banner: the section's title, its picture and a box with the author's name and a
// short account of him, whose "more" link runs the banner's action.
class QavmirimBannerDesktop : public QWidget {
    Q_OBJECT
public:
    static constexpr int bannerHeight = 320;

    QavmirimBannerDesktop(std::function<void()> onMore, QWidget* parent = nullptr);

    QPushButton* moreLink() const { return moreLink_; }
    // Paints the texts in the colours of the current look.
    void applyLook();

private:
    QWidget* makeBox();
    void retranslateBox();

    QWidget* box_ = nullptr;
    QList<QLabel*> greyTexts_;
    QLabel* name_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* account_ = nullptr;
    QScrollArea* accountScroll_ = nullptr;
    QPushButton* moreLink_ = nullptr;
};

} // namespace zelvo
