#pragma once

#include "MyNestedAppBar.h"
#include "settings/Pages.h"

class QLineEdit;

namespace zelvo {

class BookListModel;
class NavigationStack;
class SearchBloc;
class TitleList;
class ListArea;

// The search over one list category: a field focused at once whose every change searches the
// category's titles (in either script), the matching rows under it, or "nothing found".
class SearchPage : public MyNestedAppBar {
    Q_OBJECT
public:
    SearchPage(Pages category, NavigationStack& windowStack, QWidget* parent);
    // A new page that has already searched for the empty text.
    static SearchPage* page(Pages category, NavigationStack& windowStack);

    SearchBloc* bloc() const { return bloc_; }
    QLineEdit* field() const { return field_; }
    BookListModel* results() const { return results_; }
    bool showsNotFound() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showState();

    NavigationStack& windowStack_;
    SearchBloc* bloc_;
    QLineEdit* field_;
    BookListModel* results_;
    QWidget* notFound_;
    TitleList* list_;
};

} // namespace zelvo
