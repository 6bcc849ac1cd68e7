/*
 * Gives the desktop window its entry points into the sign-in, account menu and only-Qavmirim
 * dialogs, and into the reader and player pages. Each entry point forwards to the screen that
 * implements it.
 */
#include "DesktopSeams.h"

#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/LoginPage.h"
#include "base/ErrorReporter.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/AudioPlayerService.h"
#include "reader/ReaderPageDesktop.h"
#include "records/Items.h"
#include "section/QavmirimSwitchDialog.h"

namespace zelvo::DesktopSeams {

void showLoginDialog(QWidget* context, std::function<void()> onSignedIn) {
    LoginPage::show(context, std::move(onSignedIn));
}
void showAccountMenu(QWidget* context) {
    AccountPopupMenuDialog::show(context);
}
void showQavmirimSwitchDialog(QWidget* context) {
    zelvo::showQavmirimSwitchDialog(context);
}
void openReader(NavigationStack& windowStack, const Items& book) {
    ReaderPageDesktop::open(windowStack, book);
}
void openPlayer(NavigationStack& windowStack, const Items& audiobook) {
    // An audiobook without an id clears with -1 before the player page is pushed.
    AudioPlayerService::instance().clear(audiobook.id.value_or(-1));
    AudioPlayerPageDesktop::open(windowStack, audiobook);
}

} // namespace zelvo::DesktopSeams
