#pragma once

#include "records/Items.h"

#include <QWidget>

namespace zelvo {

class NavigationStack;

class BookListModel;
class CardGrid;

// The section page while searching: the title and a grid of the matching works, with as many
// columns as the window is wide divided by 300.
class SearchPageQavmirimDesktop : public QWidget {
    Q_OBJECT
public:
    // The details dialog opens readers and players on `windowStack`.
    explicit SearchPageQavmirimDesktop(NavigationStack& windowStack, QWidget* parent = nullptr);

    void showItems(const QList<Items>& items);
    CardGrid* grid() const { return grid_; }
    BookListModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openDetails(int row);

    NavigationStack& windowStack_;
    CardGrid* grid_;
    BookListModel* model_;
};

} // namespace zelvo
