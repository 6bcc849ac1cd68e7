#pragma once

#include "MyNestedAppBar.h"

class QListView;
class QStackedWidget;

namespace zelvo {

class AuthorListModel;
class AuthorsProvider;
class NavigationStack;

// Every author, one row each in the order of the library; a row opens the author's titles.
// Until the authors are read it says so; a failed read offers a retry, an empty library says it
// holds nothing, and a write to the authors table (a synchronisation landing) reads them again.
class AuthorsListPage : public MyNestedAppBar {
    Q_OBJECT
public:
    AuthorsListPage(NavigationStack& windowStack, QWidget* parent);
    // Shows `authors`, which lives at least as long as the page.
    AuthorsListPage(AuthorListModel* authors, NavigationStack& windowStack, QWidget* parent);

    enum class Shown { loading, list, empty, failed };
    Shown shown() const;

    AuthorListModel* authors() const { return authors_; }
    QListView* list() const { return list_; }

private:
    void open(const QModelIndex& index);
    void present(Shown shown);
    void showAnswer();
    void retry();

    NavigationStack& windowStack_;
    AuthorListModel* authors_;
    QListView* list_;
    QStackedWidget* area_;
};

} // namespace zelvo
