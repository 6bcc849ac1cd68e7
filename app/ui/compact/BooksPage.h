#pragma once

#include "OwnedTitlesPage.h"

namespace zelvo {

class BookPageProvider;

// The books tab: the owned books; a row or recent card opens the details dialog.
class BooksPage : public OwnedTitlesPage {
    Q_OBJECT
public:
    BooksPage(BookPageProvider* listState, NavigationStack& windowStack, QWidget* parent);
    // The page with a new list state, its stored order and filter read.
    static BooksPage* page(NavigationStack& windowStack, QWidget* parent);
};

} // namespace zelvo
