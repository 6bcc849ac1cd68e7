/*
 * Gives each catalogue place its ListPage setup and its model from CatalogueLists, built on the
 * holder passed in. Owned books and audiobooks get the downloaded pair and the sort control. Shop,
 * discounted and saved get the kind pair, and the shop adds sorting, prices and the all-bought
 * text. Read books has no filters. The author and category builders create their own holder, which
 * the page then owns.
 */
#include "ListPages.h"

#include "ListPage.h"
#include "catalogue/CatalogueText.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/KindListProvider.h"
#include "catalogue/SearchProviders.h"
#include "lists/CatalogueLists.h"

namespace zelvo {

namespace {

ListPageSetup ownedTitlesPage(const char* title) {
    ListPageSetup setup;
    // The key pointer is captured, not its text, so the title is translated again each time it is
    // read and follows language changes. The key must outlive the page, as the string literals
    // passed here do.
    setup.title = [title] { return qtTrId(title); };
    setup.filters = ListPageSetup::Filters::downloadPair;
    setup.sortControl = true;
    return setup;
}

ListPageSetup kindTitlesPage(const char* title) {
    ListPageSetup setup;
    setup.title = [title] { return qtTrId(title); };
    setup.filters = ListPageSetup::Filters::kindPair;
    return setup;
}

// A pushed page whose holder lives and dies with it.
QWidget* withOwnHolder(ListPageSetup page, BookListModel* model, QObject* holder,
                       NavigationStack& windowStack, QWidget* parent) {
    auto* shown = new ListPage(std::move(page), model, windowStack, parent);
    // Reparenting to the page makes Qt delete the holder together with the page.
    holder->setParent(shown);
    return shown;
}

} // namespace

AuthorListModel* authorListOf(AuthorsProvider* holder) {
    return CatalogueLists::authors(holder);
}

QWidget* BooksPageDesktop::page(BookPageProvider* holder, NavigationStack& windowStack,
                                QWidget* parent) {
    return new ListPage(ownedTitlesPage("nav.books_desktop"), CatalogueLists::books(holder),
                        windowStack, parent);
}

QWidget* AudiosPageDesktop::page(AudioPageProvider* holder, NavigationStack& windowStack,
                                 QWidget* parent) {
    ListPageSetup setup = ownedTitlesPage("nav.audios_desktop");
    // Only the audiobooks page passes its holder to the cards.
    setup.holderToCards = true;
    return new ListPage(std::move(setup), CatalogueLists::audiobooks(holder), windowStack, parent);
}

QWidget* ShopPageDesktop::page(ShopPageProvider* holder, NavigationStack& windowStack,
                               QWidget* parent) {
    ListPageSetup setup = kindTitlesPage("nav.shop");
    setup.sortControl = true;
    setup.showPrice = true;
    setup.emptyMeansAllBought = true;
    return new ListPage(std::move(setup), CatalogueLists::shop(holder), windowStack, parent);
}

QWidget* DiscountedBooksPageDesktop::page(DiscountedBooksPageProvider* holder,
                                          NavigationStack& windowStack, QWidget* parent) {
    return new ListPage(kindTitlesPage("home.discount"), CatalogueLists::discounted(holder),
                        windowStack, parent);
}

QWidget* SavedBooksPageDesktop::page(SavedBooksPageProvider* holder, NavigationStack& windowStack,
                                     QWidget* parent) {
    return new ListPage(kindTitlesPage("nav.saved"), CatalogueLists::saved(holder), windowStack,
                        parent);
}

QWidget* ReadedBooksPageDesktop::page(BookPageProvider* holder, NavigationStack& windowStack,
                                      QWidget* parent) {
    ListPageSetup setup;
    setup.title = [] { return qtTrId("profile.readed"); };
    // Adds 32 pixels below the title. With no filters and no sort control, this page builds no
    // filter row.
    setup.titleSpacing = QMargins(32, 32, 0, 32);
    return new ListPage(std::move(setup), CatalogueLists::readBooks(holder), windowStack, parent);
}

QWidget* AuthorsBookDesktop::page(const Author& author, NavigationStack& windowStack,
                                  QWidget* parent) {
    ListPageSetup setup;
    // The author is captured by value, so the title function does not depend on the caller's
    // Author staying alive.
    setup.title = [author] { return CatalogueText::authorName(author); };
    setup.titleSpacing = QMargins(8, 8, 8, 8);
    setup.frame = ListPageSetup::Frame::authorsTitles;
    setup.filters = ListPageSetup::Filters::kindPair;
    setup.sortControl = true;
    setup.showPrice = true;
    auto* holder = new AuthorsBooksProvider();
    // The holder is initialised before CatalogueLists builds the model on it.
    holder->init();
    return withOwnHolder(std::move(setup), CatalogueLists::authorsTitles(author, holder), holder,
                         windowStack, parent);
}

QWidget* AllBooksPageDsktop::page(Pages category, NavigationStack& windowStack, QWidget* context) {
    ListPageSetup setup;
    setup.title = [category] { return CatalogueLists::categoryTitle(category); };
    setup.frame = ListPageSetup::Frame::showAll;
    auto* holder = new AllBooksPageProvider();
    // context becomes the page's parent, as the header states.
    return withOwnHolder(std::move(setup), CatalogueLists::category(category, holder), holder,
                         windowStack, context);
}

} // namespace zelvo
