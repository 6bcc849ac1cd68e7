/*
 * Implements the desktop side of the feature screens by forwarding each request to the dialog or
 * page that shows it. Reader and player pages are pushed onto the window's navigation stack. The
 * all-titles page is built for a category, and the mini player is laid over a container.
 */
#include "DesktopFeatureScreens.h"

#include "accounts/AccountPopupMenuDialog.h"
#include "accounts/LoginPage.h"
#include "catalogue/BookPreview.h"
#include "catalogue/ListPages.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/AudioPlayerService.h"
#include "player/BottomAudioWidgetMacos.h"
#include "reader/ReaderPageDesktop.h"
#include "records/Items.h"

namespace zelvo {

void DesktopFeatureScreens::showSignIn(QWidget* context, std::function<void()> onSignedIn) {
    LoginPage::show(context, std::move(onSignedIn));
}

void DesktopFeatureScreens::showAccountMenu(QWidget* context) {
    AccountPopupMenuDialog::show(context);
}

void DesktopFeatureScreens::showDetails(QWidget* context, NavigationStack& windowStack,
                                        const Items& item) {
    showBookBottomSheet(context, windowStack, item);
}

void DesktopFeatureScreens::openReader(NavigationStack& windowStack, const Items& book) {
    ReaderPageDesktop::open(windowStack, book);
}

void DesktopFeatureScreens::openPlayer(NavigationStack& windowStack, const Items& audiobook) {
    // The player is cleared before the page opens. A title without an id passes -1, so the player
    // drops whatever it held.
    AudioPlayerService::instance().clear(audiobook.id.value_or(-1));
    AudioPlayerPageDesktop::open(windowStack, audiobook);
}

QWidget* DesktopFeatureScreens::allTitlesPage(Pages category, NavigationStack& windowStack,
                                              QWidget* context) {
    return AllBooksPageDsktop::page(category, windowStack, context);
}

void DesktopFeatureScreens::layMiniPlayerOver(StyledContainer* container,
                                              NavigationStack& windowStack) {
    BottomAudioWidgetMacos::layOver(container, windowStack);
}

} // namespace zelvo
