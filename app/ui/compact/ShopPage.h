#pragma once

#include "MyNestedAppBar.h"

namespace zelvo {

class BookListModel;
class NavigationStack;

// The shop entry: four strips (books and audiobooks not bought, the two series shelves), each
// under a header whose link opens the category's whole list. The strips and their lists are
// made with the page, which is made anew each time the entry is chosen.
class ShopPage : public MyNestedAppBar {
    Q_OBJECT
public:
    static constexpr int stripHeight = 270;

    ShopPage(NavigationStack& windowStack, QWidget* parent);
    // The lists of the strips, top to bottom.
    QList<BookListModel*> strips() const { return strips_; }

private:
    void addStrip(const char* titleKey, int category, int strip, const char* emptyKey);

    NavigationStack& windowStack_;
    QList<BookListModel*> strips_;
};

} // namespace zelvo
