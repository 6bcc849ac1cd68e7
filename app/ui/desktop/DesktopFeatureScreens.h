#pragma once

#include "kit/FeatureScreens.h"

namespace zelvo {

// The features' screens as the desktop window opens them: the account dialogs, the details
// dialog, the reader and player pages pushed onto the application window's stack, the mini
// player over a page's card.
class DesktopFeatureScreens : public FeatureScreens {
public:
    void showSignIn(QWidget* context, std::function<void()> onSignedIn = {}) override;
    void showAccountMenu(QWidget* context) override;
    void showDetails(QWidget* context, NavigationStack& windowStack, const Items& item) override;
    void openReader(NavigationStack& windowStack, const Items& book) override;
    // The player forgets any other audiobook, then the page is pushed.
    void openPlayer(NavigationStack& windowStack, const Items& audiobook) override;
    QWidget* allTitlesPage(Pages category, NavigationStack& windowStack, QWidget* context) override;
    void layMiniPlayerOver(StyledContainer* container, NavigationStack& windowStack) override;
};

} // namespace zelvo
