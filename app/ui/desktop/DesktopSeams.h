#pragma once

class QWidget;

namespace zelvo {

// Screens of the desktop window that other parts of the application provide. Until a part is
// built, its entry point tells the user it is not available yet.
namespace DesktopSeams {
// The sign-in dialog, opened by the account button while signed out.
void showLoginDialog(QWidget* context);
// The account menu, opened by the account button while signed in.
void showAccountMenu(QWidget* context);
// The dialog that turns the only-Qavmirim mode on.
void showQavmirimSwitchDialog(QWidget* context);
} // namespace DesktopSeams

} // namespace zelvo
