#pragma once

#include "records/Author.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace zelvo {

class AuthorListModel;
class AuthorsProvider;
class CardGrid;
class CatalogueUnreachable;
class NetworkBloc;
class SearchController;

class NavigationStack;

// The authors page: every author as a card, author 14 last, filtered by the name search; a tap
// pushes the author's titles onto the right pane. The list is read again when the search
// changes and, while no author is known yet, when a synchronisation starts or ends: an empty
// list stays "loading" while one runs and says the catalogue could not be reached when it failed.
class AuthorsDesktopPage : public QWidget {
    Q_OBJECT
public:
    // `pane` is the stack an author's titles are pushed onto; readers and players open on
    // `windowStack`, the application window's navigation stack.
    static QWidget* page(AuthorsProvider* holder, NavigationStack* pane,
                         NavigationStack& windowStack, QWidget* parent = nullptr) {
        return new AuthorsDesktopPage(holder, pane, windowStack, parent);
    }
    AuthorsDesktopPage(AuthorsProvider* holder, NavigationStack* pane, NavigationStack& windowStack,
                       QWidget* parent = nullptr);

    CardGrid* grid() const { return grid_; }
    AuthorListModel* model() const { return model_; }

Q_SIGNALS:
    void listShown();

private:
    void reload();
    QCoro::Task<> runQuery(int generation);
    void openAuthor(int row);

    QPointer<AuthorsProvider> holder_;
    QPointer<NavigationStack> pane_;
    NavigationStack& windowStack_;
    SearchController* controller_;
    QStackedWidget* area_ = nullptr;
    CardGrid* grid_ = nullptr;
    AuthorListModel* model_ = nullptr;
    CatalogueUnreachable* unreachable_ = nullptr;
    QPointer<NetworkBloc> sync_;
    int generation_ = 0;
};

} // namespace zelvo
