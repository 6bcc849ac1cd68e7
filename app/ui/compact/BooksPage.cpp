/*
 * Builds the books tab on the owned-titles page: the page adopts its list state, adds a search
 * action aimed at books, and turns a tapped title into the details screen of the current feature
 * set.
 */
#include "BooksPage.h"

#include "SearchPage.h"
#include "catalogue/DownloadedListProvider.h"
#include "kit/FeatureScreens.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"

namespace zelvo {

BooksPage::BooksPage(BookPageProvider* listState, NavigationStack& windowStack, QWidget* parent)
    : OwnedTitlesPage(listState, CatalogueLists::compactBooks(listState),
                      {"nav.books", "book.sort", "book.only_downloaded"}, windowStack, parent) {
    setObjectName(QStringLiteral("booksPage"));
    listState->setParent(this);
    addIconAction("search.title", QStringLiteral("assets/images/search.svg"), [this] {
        this->windowStack().push(SearchPage::page(Pages::book, this->windowStack()));
    });
    connect(this, &OwnedTitlesPage::titleTapped, this, [this](const Items& item) {
        FeatureScreens::current().showDetails(this, this->windowStack(), item);
    });
}

BooksPage* BooksPage::page(NavigationStack& windowStack, QWidget* parent) {
    auto* listState = new BookPageProvider();
    // init runs before the page is constructed, because compactBooks already receives the state in
    // the initializer list.
    listState->init();
    return new BooksPage(listState, windowStack, parent);
}

} // namespace zelvo
