#pragma once

#include "MyNestedAppBar.h"

namespace zelvo {

class BookListModel;
class BookPageProvider;
class NavigationStack;
class TitleList;

// A list page pushed over the main page (read titles, discounts, an author's titles): a back
// arrow and title, then one title row per record, or the empty text; a row opens the details
// dialog.
class CompactListPage : public MyNestedAppBar {
    Q_OBJECT
public:
    CompactListPage(BookListModel* titles, const char* emptyKey, NavigationStack& windowStack,
                    QWidget* parent);
    TitleList* list() const { return list_; }
    BookListModel* titles() const { return titles_; }

protected:
    NavigationStack& windowStack_;

private:
    BookListModel* titles_;
    TitleList* list_;
};

// The read titles, in the order they were read, with prices. Its plan action opens the reading
// plan; coming back from it, the list is read again.
class ReadedBooksPage : public CompactListPage {
    Q_OBJECT
public:
    ReadedBooksPage(NavigationStack& windowStack, QWidget* parent);

private:
    void openPlan();

    BookPageProvider* listState_;
};

// The discounted titles in the app-wide order, chosen from the sort action.
class DiscountedBooks : public CompactListPage {
    Q_OBJECT
public:
    DiscountedBooks(NavigationStack& windowStack, QWidget* parent);
};

} // namespace zelvo
