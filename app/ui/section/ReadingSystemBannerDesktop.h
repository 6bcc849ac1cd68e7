#pragma once

#include <QPushButton>

namespace zelvo {

// The reading-plan banner of the section page: a card with the plan's picture, its name and
// a forward arrow; a tap opens the plan on the navigation stack that holds the banner.
class ReadingSystemBannerDesktop : public QPushButton {
    Q_OBJECT
public:
    explicit ReadingSystemBannerDesktop(QWidget* parent = nullptr);

    void applyLook();

private:
    void openPlan();
};

} // namespace zelvo
