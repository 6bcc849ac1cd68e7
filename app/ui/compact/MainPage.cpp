/*
 * Builds the compact main page: a body area above CompactBottomBar, both driven by the app-wide
 * NavBarCubit. A tap on the bar only emits the matching navigation state. showState then marks the
 * bar and, when the item differs from the one shown, retires the old body page and makes the new
 * one with makeEntryPage. The entry makers below build each bottom-bar page with the window's
 * stack, through which their inner links push further pages.
 */
#include "MainPage.h"

#include "AccountPageStandIn.h"
#include "AllBooksPage.h"
#include "AudiobooksPage.h"
#include "BooksPage.h"
#include "CompactBottomBar.h"
#include "LifecycleEventHandler.h"
#include "ProfilePage.h"
#include "QavmirimPage.h"
#include "ShopPage.h"
#include "SocialLogin.h"
#include "base/FreedMemory.h"
#include "kit/NavigationStack.h"
#include "kit/RetireWidget.h"
#include "navigation/NavBarCubit.h"
#include "network/PaymentsHelper.h"

#include <QVBoxLayout>

namespace zelvo {

namespace {

// Resume action for LifecycleEventHandler: it calls PaymentsHelper's resume, then ends at once.
QCoro::Task<> resumePayments() {
    PaymentsHelper::instance().resume();
    co_return;
}

// One page maker per entry of the bottom bar.
QWidget* qavmirimEntry(NavigationStack& windowStack, QWidget* parent) {
    QavmirimPage* page = QavmirimPage::page(parent);
    // Showing all of a category pushes the full list page on the window's stack, above the main
    // page, not inside the body.
    QObject::connect(page, &QavmirimPage::showAllRequested, page, [&windowStack](Pages category) {
        windowStack.push(AllBooksPage::page(category, windowStack));
    });
    return page;
}

QWidget* booksEntry(NavigationStack& windowStack, QWidget* parent) {
    return BooksPage::page(windowStack, parent);
}

QWidget* audiobooksEntry(NavigationStack& windowStack, QWidget* parent) {
    return AudiobooksPage::page(windowStack, parent);
}

QWidget* shopEntry(NavigationStack& windowStack, QWidget* parent) {
    return new ShopPage(windowStack, parent);
}

// The account pages the profile opens: the sign-in page (signed out, and after a sign-out) and
// the login change page (from the account sheet).
QWidget* signInPage(NavigationStack& windowStack) {
    auto* page = new AccountPageStandIn("login.welcome", windowStack);
    // The provider row already signs in, and then shows a new main page alone on the stack.
    SocialLogin* providers = SocialLogin::page(page);
    page->addChild(providers);
    // The stack is the context object, so the slot stays connected while both the stack and the
    // provider row exist.
    QObject::connect(providers, &SocialLogin::signedIn, &windowStack,
                     [&windowStack] { windowStack.setRoot(new MainPage(windowStack)); });
    return page;
}

QWidget* changeLoginPage(NavigationStack& windowStack) {
    return new AccountPageStandIn("profile.change_username", windowStack);
}

QWidget* profileEntry(NavigationStack& windowStack, QWidget* parent) {
    return ProfilePage::page(windowStack,
                             {[&windowStack] { return signInPage(windowStack); },
                              [&windowStack] { return changeLoginPage(windowStack); }},
                             parent);
}

} // namespace

MainPage::MainPage(NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), windowStack_(windowStack) {
    setObjectName(QStringLiteral("compactMainPage"));
    // Ends with this page: every sign-in shows a new one.
    new LifecycleEventHandler(resumePayments, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bodyArea_ = new QWidget(this);
    bodyArea_->setObjectName(QStringLiteral("compactBody"));
    auto* bodyLayout = new QVBoxLayout(bodyArea_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bodyArea_, 1);
    bar_ = new CompactBottomBar(this);
    layout->addWidget(bar_);

    NavBarCubit& navigation = NavBarCubit::instance();
    connect(bar_, &CompactBottomBar::entryTapped, this, [&navigation](int position) {
        // Positions 0 to 4 map, in bar order, to home, books, audiobooks, shop and profile.
        static const NavBarState entries[CompactBottomBar::entryCount] = {
            NavBarState::home(), NavBarState::books(), NavBarState::audiobooks(),
            NavBarState::shop(), NavBarState::profile()};
        navigation.emitState(entries[position]);
    });
    connect(&navigation, &NavBarCubit::stateChanged, this, &MainPage::showState);
    showState(navigation.state());
}

void MainPage::showState(const NavBarState& state) {
    // The bar marks an entry only when the state's index is one of its positions and equals the
    // item's numeric value. Otherwise, e.g. with an index of -1, nothing is marked and no body
    // page is made.
    const bool inBar = state.index >= 0 && state.index < CompactBottomBar::entryCount &&
                       int(state.item) == state.index;
    bar_->setSelected(inBar ? state.index : -1);
    // shownItem_ starts empty, so the first call always builds a body. An equal item, as after a
    // re-tap, keeps the existing page and its state.
    if (shownItem_ == state.item)
        return;
    shownItem_ = state.item;
    if (body_) {
        // The page's lists and their arrangements go with it: hand their memory back.
        connect(body_, &QObject::destroyed, [] { returnFreedMemory(); });
        retireWidget(body_);
    }
    body_ = inBar ? makeEntryPage(state.item) : nullptr;
    if (body_) {
        bodyArea_->layout()->addWidget(body_);
        body_->show();
    }
}

QWidget* MainPage::makeEntryPage(NavbarItem item) {
    switch (item) {
    case NavbarItem::home:
        return qavmirimEntry(windowStack_, bodyArea_);
    case NavbarItem::books:
        return booksEntry(windowStack_, bodyArea_);
    case NavbarItem::audiobooks:
        return audiobooksEntry(windowStack_, bodyArea_);
    case NavbarItem::shop:
        return shopEntry(windowStack_, bodyArea_);
    case NavbarItem::profile:
        return profileEntry(windowStack_, bodyArea_);
    default:
        return nullptr;
    }
}

} // namespace zelvo
