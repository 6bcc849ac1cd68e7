#pragma once

#include "MyNestedAppBar.h"

class QListView;

namespace zelvo {

class AuthorListModel;
class AuthorsProvider;
class NavigationStack;

// Every author, one row each in the order of the library; a row opens the author's titles.
class AuthorsListPage : public MyNestedAppBar {
    Q_OBJECT
public:
    AuthorsListPage(NavigationStack& windowStack, QWidget* parent);
    AuthorListModel* authors() const { return authors_; }
    QListView* list() const { return list_; }

private:
    void open(const QModelIndex& index);

    NavigationStack& windowStack_;
    AuthorsProvider* holder_;
    AuthorListModel* authors_;
    QListView* list_;
};

} // namespace zelvo
