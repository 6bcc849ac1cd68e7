#pragma once

#include <QPushButton>

namespace zelvo {

class NavigationStack;

// The reading-plan banner of the section page: a card with the plan's picture, its name and
// a forward arrow; a tap opens the plan on the navigation stack that holds the banner.
class ReadingSystemBannerDesktop : public QPushButton {
    Q_OBJECT
public:
    // The plan opens on `pane`, the right pane's navigation stack; its book details open
    // readers and players on `windowStack`, the application window's.
    ReadingSystemBannerDesktop(NavigationStack& pane, NavigationStack& windowStack,
                               QWidget* parent = nullptr);

    void applyLook();

private:
    void openPlan();

    NavigationStack& pane_;
    NavigationStack& windowStack_;
};

} // namespace zelvo
