#pragma once

#include "ListHolderAccess.h"
#include "catalogue/ListSteps.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QHBoxLayout;
class QStackedWidget;

namespace zelvo {

class BooksDao;
class BookListModel;
class CardGrid;
class NetworkBloc;
class SearchController;

// How one catalogue list page looks and what it lists.
struct ListPageSetup {
    enum class Filters { none, downloadPair, kindPair };
    enum class Frame { section, authorsTitles, showAll };

    QString title;
    QMargins titleSpacing{32, 32, 0, 0};
    Filters filters = Filters::none;
    bool sortControl = false;
    Frame frame = Frame::section;
    std::function<QCoro::Task<QList<Items>>(BooksDao*)> query;
    bool kindSteps = false;
    bool onlyQavmirimStep = true;
    bool onlyDownloadedStep = false;
    bool showPrice = false;
    bool rebuildOnDownloads = false;
    // The shop: an empty answer means everything is bought.
    bool emptyMeansAllBought = false;
    // The audiobooks page hands its holder to the cards, whose dialog notifies it.
    bool holderToCards = false;
    // The show-all page's order, in place of the holder's.
    std::optional<Sort> fixedSort;
};

// A catalogue list page: the top bar, the page card with the title and the filter row, and a
// grid of book cards filled from a library query. The query runs again at every change of the
// library; a change of the holder only filters and orders the remembered answer again. The
// previous grid stays on screen until the new answer is arranged.
class ListPage : public QWidget {
    Q_OBJECT
public:
    ListPage(ListPageSetup setup, ListHolderAccess holder, QWidget* parent = nullptr);

    CardGrid* grid() const { return grid_; }
    BookListModel* model() const { return model_; }
    // True once an answer is shown (grid or the shop's all-bought text).
    bool hasAnswer() const { return answered_; }
    QLabel* emptyText() const { return emptyText_; }
    QStackedWidget* area() const { return area_; }

    // Runs the query again (the library changed).
    void reload();
    // Filters and orders the remembered answer again (the holder changed).
    void arrange();

Q_SIGNALS:
    // A new list is shown.
    void listShown();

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
    QCoro::Task<> runQuery(int generation);
    QCoro::Task<> runArrange(int generation);
    ListSteps currentSteps() const;
    std::optional<Sort> currentSort() const;
    void showArranged(std::vector<qsizetype> positions);
    void openDetails(int row);
    void toggleSaved(int row);

    ListPageSetup setup_;
    ListHolderAccess holder_;
    SearchController* controller_ = nullptr;
    QHBoxLayout* filterRow_ = nullptr;
    FilterState shownFilterState_;
    QStackedWidget* area_ = nullptr;
    QLabel* emptyText_ = nullptr;
    CardGrid* grid_ = nullptr;
    BookListModel* model_ = nullptr;
    QPointer<NetworkBloc> sync_;
    std::shared_ptr<RememberedList> remembered_;
    int queryGeneration_ = 0;
    int arrangeGeneration_ = 0;
    bool answered_ = false;
};

} // namespace zelvo
