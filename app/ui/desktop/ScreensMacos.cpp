/*
 * The right pane's root view: it listens to NavBarCubit and shows the page of the current entry.
 * On a change of entry it retires the old page, obtains the entry's state holder from the slot at
 * once, and builds the new page only when the view is visible, when it is shown, or when page() is
 * asked for. Holders of one kind survive a switch between entries that share it; entries without a
 * holder clear the slot.
 */
#include "ScreensMacos.h"

#include "SectionPlaceholderPage.h"
#include "accounts/PaymentsPageDesktop.h"
#include "accounts/PaymentsPageState.h"
#include "catalogue/AuthorsDesktopPage.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/KindListProvider.h"
#include "catalogue/ListPage.h"
#include "catalogue/ListPages.h"
#include "catalogue/SearchProviders.h"
#include "kit/NavigationStack.h"
#include "kit/RetireWidget.h"
#include "navigation/NavBarCubit.h"
#include "section/QavmirimPageMacos.h"

#include <QVBoxLayout>

namespace zelvo {

ScreensMacos::ScreensMacos(NavigationStack* pane, NavigationStack& windowStack)
    : QWidget(pane), pane_(pane), windowStack_(windowStack), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("screensMacos"));
    layout_->setContentsMargins(0, 0, 0, 0);
    NavBarCubit& navigation = NavBarCubit::instance();
    // The current state is applied before connecting, so the view starts on the selected entry.
    showEntry(navigation.state());
    connect(&navigation, &NavBarCubit::stateChanged, this, &ScreensMacos::showEntry);
}

const char* ScreensMacos::titleKey(NavbarItem item) {
    switch (item) {
    case NavbarItem::home:
        return "nav.qavmirim";
    case NavbarItem::books:
        return "nav.books_desktop";
    case NavbarItem::audiobooks:
        return "nav.audios_desktop";
    case NavbarItem::shop:
        return "nav.shop";
    case NavbarItem::profile:
        return "nav.profile";
    case NavbarItem::authors:
        return "nav.authors";
    case NavbarItem::payments:
        return "payments.title";
    case NavbarItem::readed:
        return "profile.readed";
    case NavbarItem::saved:
        return "nav.saved";
    case NavbarItem::discount:
        return "home.discount";
    }
    // Only reached for a value outside the enum, which gets an empty key.
    return "";
}

// A state with the same item changes nothing here; the page already on screen keeps following its
// own facts.
void ScreensMacos::showEntry(const NavBarState& state) {
    // The page shown follows the facts it shows by itself.
    if (shownItem_ == state.item)
        return;
    if (page_)
        retireWidget(page_);
    page_ = nullptr;
    shownItem_ = state.item;
    // The holder is obtained even while hidden so it starts reading early; the page waits until it
    // is needed.
    obtainHolder(state.item);
    if (isVisible())
        page();
}

// Gives the built page, or nullptr while no entry has been chosen; otherwise builds it with the
// slot's current holder.
QWidget* ScreensMacos::page() {
    if (page_ || !shownItem_)
        return page_;
    page_ = buildPage(*shownItem_, holders_.current());
    layout_->addWidget(page_);
    return page_;
}

// A page built as this view shows is shown and laid out with it: its layout does not place a
// hidden widget, and this view's own showing has already laid out the rest.
void ScreensMacos::showEvent(QShowEvent* event) {
    // The new page is shown and the layout activated explicitly, because the layout would not
    // place a hidden widget.
    if (!page_ && page()) {
        page_->show();
        layout_->activate();
    }
    QWidget::showEvent(event);
}

// Creates and initialises a Holder only when the slot does not already hold that kind, as the
// header describes; e.g. going from books to readed keeps the same BookPageProvider.
template <class Holder> static QObject* initialised(ListHolderSlot& slot) {
    return slot.obtain<Holder>([] {
        auto holder = std::make_unique<Holder>();
        holder->init();
        return holder;
    });
}

QObject* ScreensMacos::obtainHolder(NavbarItem item) {
    switch (item) {
    case NavbarItem::books:
    case NavbarItem::readed:
        return initialised<BookPageProvider>(holders_);
    case NavbarItem::audiobooks:
        return initialised<AudioPageProvider>(holders_);
    case NavbarItem::shop:
        return initialised<ShopPageProvider>(holders_);
    case NavbarItem::discount:
        return initialised<DiscountedBooksPageProvider>(holders_);
    case NavbarItem::saved:
        return initialised<SavedBooksPageProvider>(holders_);
    case NavbarItem::authors:
        // The authors and payments holders are made without an init call.
        return holders_.obtain<AuthorsProvider>([] { return std::make_unique<AuthorsProvider>(); });
    case NavbarItem::payments:
        return holders_.obtain<PaymentsPageState>(
            [] { return std::make_unique<PaymentsPageState>(); });
    case NavbarItem::home:
    case NavbarItem::profile:
        break;
    }
    // Home and profile take no holder, so any held one is dropped.
    holders_.clear();
    return nullptr;
}

QWidget* ScreensMacos::buildPage(NavbarItem item, QObject* holder) {
    QWidget* page = nullptr;
    switch (item) {
    case NavbarItem::books:
        // Each cast relies on obtainHolder having made the matching holder type for the same item.
        page = BooksPageDesktop::page(static_cast<BookPageProvider*>(holder), windowStack_, this);
        break;
    case NavbarItem::readed:
        page = ReadedBooksPageDesktop::page(static_cast<BookPageProvider*>(holder), windowStack_,
                                            this);
        break;
    case NavbarItem::audiobooks:
        page = AudiosPageDesktop::page(static_cast<AudioPageProvider*>(holder), windowStack_, this);
        break;
    case NavbarItem::shop:
        page = ShopPageDesktop::page(static_cast<ShopPageProvider*>(holder), windowStack_, this);
        break;
    case NavbarItem::discount:
        page = DiscountedBooksPageDesktop::page(static_cast<DiscountedBooksPageProvider*>(holder),
                                                windowStack_, this);
        break;
    case NavbarItem::saved:
        page = SavedBooksPageDesktop::page(static_cast<SavedBooksPageProvider*>(holder),
                                           windowStack_, this);
        break;
    case NavbarItem::authors:
        page = AuthorsDesktopPage::page(static_cast<AuthorsProvider*>(holder), pane_, windowStack_,
                                        this);
        break;
    case NavbarItem::payments:
        page = new PaymentsPageDesktop(static_cast<PaymentsPageState*>(holder), windowStack_, this);
        break;
    case NavbarItem::home:
        // The home page gets the right pane so it can push pages onto it.
        page = QavmirimPageMacos::page(*pane_, windowStack_, this);
        break;
    case NavbarItem::profile:
        // Sections whose screens come in later steps.
        return new SectionPlaceholderPage(qtTrId(titleKey(item)), this);
    }
    // Whatever parent a builder chose, the page ends up owned by this view.
    page->setParent(this);
    return page;
}

} // namespace zelvo
