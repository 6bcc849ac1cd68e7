#pragma once

#include "settings/Pages.h"

#include <functional>
#include <memory>

class QWidget;

namespace zelvo {

class NavigationStack;
class StyledContainer;
struct Items;

// The screens a feature opens from another one: the sign-in, the details of a title, the reader,
// the player, the mini player. The main window provides them in one place, so a feature includes
// no other feature and the kit no screen.
class FeatureScreens {
public:
    virtual ~FeatureScreens() = default;

    // The screens the main window provided; until it has, each call is logged and does nothing.
    static FeatureScreens& current();
    static void provide(std::unique_ptr<FeatureScreens> screens);

    // The sign-in dialog; `onSignedIn` runs after a successful sign-in.
    virtual void showSignIn(QWidget* context, std::function<void()> onSignedIn = {}) = 0;
    // The account menu of the signed-in user.
    virtual void showAccountMenu(QWidget* context) = 0;
    // The details dialog of a title, over the window of the context.
    virtual void showDetails(QWidget* context, NavigationStack& windowStack, const Items& item) = 0;
    // The reader page of a downloaded book, pushed onto the application window's stack.
    virtual void openReader(NavigationStack& windowStack, const Items& book) = 0;
    // The player page of an audiobook, pushed onto the application window's stack.
    virtual void openPlayer(NavigationStack& windowStack, const Items& audiobook) = 0;
    // The page of all titles of a category, built as a child of `context`.
    virtual QWidget* allTitlesPage(Pages category, NavigationStack& windowStack,
                                   QWidget* context) = 0;
    // The mini player laid over the bottom of a page's card.
    virtual void layMiniPlayerOver(StyledContainer* container, NavigationStack& windowStack) = 0;
};

} // namespace zelvo
