#pragma once

#include "catalogue/BookListModel.h"
#include "catalogue/ListHolderAccess.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;
class QStackedWidget;

namespace zelvo {

class CardGrid;
class MyOutlinedButton;
class NavigationStack;
class NetworkBloc;
class TitleText;
class SearchController;

// How one catalogue list page looks; what it lists is its model's.
struct ListPageSetup {
    enum class Filters { none, downloadPair, kindPair };
    enum class Frame { section, authorsTitles, showAll };

    // The title in the current language.
    std::function<QString()> title = [] { return QString(); };
    QMargins titleSpacing{32, 32, 0, 0};
    Filters filters = Filters::none;
    bool sortControl = false;
    Frame frame = Frame::section;
    bool showPrice = false;
    // The shop: an empty answer means everything is bought.
    bool emptyMeansAllBought = false;
    // The audiobooks page hands its holder to the cards, whose dialog notifies it.
    bool holderToCards = false;
};

// A catalogue list page: the top bar, the page card with the title and the filter row, and a
// grid of book cards showing a long-lived list model. The page only shows the model: the model
// keeps the answer, its filters and its order when the page is built again.
class ListPage : public QWidget {
    Q_OBJECT
public:
    // A title's reader or player opens on `windowStack`, the application window's navigation
    // stack.
    ListPage(ListPageSetup setup, BookListModel* model, NavigationStack& windowStack,
             QWidget* parent = nullptr);

    CardGrid* grid() const { return grid_; }
    BookListModel* model() const { return model_; }
    // True once an answer is shown (grid or the shop's all-bought text).
    bool hasAnswer() const;
    QLabel* emptyText() const { return emptyText_; }
    QStackedWidget* area() const { return area_; }

Q_SIGNALS:
    // A new list is shown.
    void listShown();

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the filter row shows.
    struct FilterState {
        bool onlyDownloaded = false;
        bool onlyBook = false;
        bool onlyAudio = false;
        std::optional<Sort> sort;
        bool operator==(const FilterState&) const = default;
    };

    QWidget* buildCard();
    FilterState filterState() const;
    void fillFilterRow();
    void showModelState();
    void showEmptyAnswer();
    void retranslate();
    void restoreScroll();
    void openDetails(int row);
    void toggleSaved(int row);

    ListPageSetup setup_;
    NavigationStack& windowStack_;
    QPointer<BookListModel> model_;
    ListHolderAccess holder_;
    SearchController* controller_ = nullptr;
    QHBoxLayout* filterRow_ = nullptr;
    FilterState shownFilterState_;
    QStackedWidget* area_ = nullptr;
    QLabel* loadingText_ = nullptr;
    QLabel* emptyText_ = nullptr;
    TitleText* titleText_ = nullptr;
    CardGrid* grid_ = nullptr;
    QPointer<NetworkBloc> sync_;
};

} // namespace zelvo
