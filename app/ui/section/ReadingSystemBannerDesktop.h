#pragma once

#include <QPushButton>

namespace zelvo {

class NavigationStack;

// The reading-plan banner of the section page: a card with the plan's picture, its name and
// a forward arrow; a tap opens the plan on the navigation stack that holds the banner.
class ReadingSystemBannerDesktop : public QPushButton {
    Q_OBJECT
public:
    // The plan's book details open readers and players on `windowStack`, the application
    // window's navigation stack.
    explicit ReadingSystemBannerDesktop(NavigationStack& windowStack, QWidget* parent = nullptr);

    void applyLook();

private:
    void openPlan();

    NavigationStack& windowStack_;
};

} // namespace zelvo
