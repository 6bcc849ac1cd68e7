#pragma once

#include "catalogue/AuthorListModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zelvo {

class AuthorsProvider;
class CardGrid;
class CatalogueUnreachable;
class ListLoadFailed;
class NetworkBloc;
class SearchController;
class TitleText;

class NavigationStack;

// The authors page, a view of the authors list its holder keeps: every author as a card,
// author 14 last, filtered by the name search; a tap pushes the author's titles onto the right
// pane. While no author is known yet, the list is read again when a synchronisation starts or
// ends: an empty list stays "loading" while one runs and says the catalogue could not be
// reached when it failed; a list that could not be read offers to read it again. A change of
// language or look relabels and repaints the same page.
class AuthorsDesktopPage : public QWidget {
    Q_OBJECT
public:
    // `pane` is the stack an author's titles are pushed onto; readers and players open on
    // `windowStack`, the application window's navigation stack.
    static QWidget* page(AuthorsProvider* holder, NavigationStack* pane,
                         NavigationStack& windowStack, QWidget* parent = nullptr);
    AuthorsDesktopPage(AuthorListModel* model, AuthorsProvider* holder, NavigationStack* pane,
                       NavigationStack& windowStack, QWidget* parent = nullptr);

    CardGrid* grid() const { return grid_; }
    AuthorListModel* model() const { return model_; }

Q_SIGNALS:
    void listShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showList();
    void openAuthor(int row);

    QPointer<AuthorsProvider> holder_;
    QPointer<NavigationStack> pane_;
    NavigationStack& windowStack_;
    // Kept by the holder, which may go before a retired page.
    QPointer<AuthorListModel> model_;
    SearchController* controller_;
    TitleText* title_ = nullptr;
    QLabel* loadingText_ = nullptr;
    QStackedWidget* area_ = nullptr;
    CardGrid* grid_ = nullptr;
    CatalogueUnreachable* unreachable_ = nullptr;
    ListLoadFailed* failed_ = nullptr;
    QPointer<NetworkBloc> sync_;
};

} // namespace zelvo
