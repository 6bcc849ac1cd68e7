#pragma once

#include <functional>

class QWidget;

namespace zelvo {
class NavigationStack;
struct Items;
} // namespace zelvo

namespace zelvo {

// Screens of the desktop window that other parts of the application provide. Until a part is
// built, its entry point tells the user it is not available yet.
namespace DesktopSeams {
// The sign-in dialog, opened by the account button while signed out; `onSignedIn` runs after a
// successful sign-in (the buy button goes on to the payment page).
void showLoginDialog(QWidget* context, std::function<void()> onSignedIn = {});
// The account menu, opened by the account button while signed in.
void showAccountMenu(QWidget* context);
// The dialog that turns the only-Qavmirim mode on.
void showQavmirimSwitchDialog(QWidget* context);
// The reader page of a downloaded book, pushed onto the application window's navigation stack.
void openReader(NavigationStack& windowStack, const Items& book);
// The player page of an audiobook: the player forgets any other audiobook, then the page is
// pushed onto the application window's navigation stack.
void openPlayer(NavigationStack& windowStack, const Items& audiobook);
} // namespace DesktopSeams

} // namespace zelvo
