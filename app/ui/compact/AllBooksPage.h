#pragma once

#include "MyNestedAppBar.h"
#include "settings/Pages.h"

class QLabel;
class QPushButton;

namespace zelvo {

class AllBooksPageProvider;
class BookListModel;
class NavigationStack;
class TitleList;

// The whole list of one category, pushed over the main page: rows in the app-wide order, and a
// selection mode in which titles not bought are ticked, their total shown in a purchase bar
// whose button opens the site's purchase page of the ticked titles (signed out: the sign-in).
class AllBooksPage : public MyNestedAppBar {
    Q_OBJECT
public:
    AllBooksPage(Pages category, NavigationStack& windowStack, QWidget* parent);
    // A new page, with no selection and the selection mode off.
    static AllBooksPage* page(Pages category, NavigationStack& windowStack);

    AllBooksPageProvider* selection() const { return selection_; }
    BookListModel* titles() const { return titles_; }
    TitleList* list() const { return list_; }
    QWidget* purchaseBar() const { return purchaseBar_; }
    QPushButton* buyButton() const { return buyButton_; }
    QString shownTotal() const;

private:
    QWidget* makePurchaseBar();
    void showSelection();
    void buy();

    Pages category_;
    NavigationStack& windowStack_;
    AllBooksPageProvider* selection_;
    BookListModel* titles_;
    TitleList* list_;
    QWidget* purchaseBar_;
    QLabel* priceLabel_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* buyButton_ = nullptr;
};

} // namespace zelvo
