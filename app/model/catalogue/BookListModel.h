#pragma once

#include "ListHolderAccess.h"
#include "ListSteps.h"
#include "records/Items.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvo {

// What one catalogue list lists and which filter steps it takes.
struct BookListSetup {
    // The list's library query; it fails with the SQL layer's error.
    std::function<QCoro::Task<QList<Items>>()> query;
    bool kindSteps = false;
    bool onlyQavmirimStep = true;
    bool onlyDownloadedStep = false;
    // The order of a list without an order of its holder (the show-all page's).
    std::optional<Sort> fixedSort;
    // The list is shown in the app-wide order of the lists without an order of their own, read
    // at each arrangement (overrides `fixedSort`).
    bool followsAppSort = false;
    // The query reads the titles' bookmarks and read marks, so a stored mark shows at once.
    bool answerCarriesMarks = false;
    // The query's first rows in its own order (optional): with a long list they are shown
    // before the whole answer has been read, when the list is shown in the query's order.
    std::function<QCoro::Task<QList<Items>>(int rows)> firstRows;
    // Whether a title's file is on disk, for the only-downloaded step.
    std::function<bool(const Items&)> isDownloaded = [](const Items&) { return false; };
};

// One catalogue list, long-lived: it runs its query, remembers the answer, filters and orders it
// by its holder's state and shows positions into the shared answer, so that showing a filtered
// or reordered list copies no record. The query runs again at every change of the library; an
// answer that comes back the same is not arranged again, one that differs only in the titles'
// marks updates the rows it changed, anything else is arranged (off the UI thread when long) and
// shown with a reset. A change of the holder only filters and orders the remembered answer.
class BookListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
public:
    enum class State { loading, shown, failed };
    Q_ENUM(State)
    // What a card draws.
    enum Role {
        idRole = Qt::UserRole + 1,
        authorRole,
        coverRole,
        priceRole,
        oldPriceRole,
        kindRole,
        savedRole,
    };

    // A list that shows what `show` is given (tests, previews).
    explicit BookListModel(QObject* parent = nullptr);
    BookListModel(BookListSetup setup, ListHolderAccess holder, QObject* parent);

    State state() const { return state_; }
    // True once an answer is shown.
    bool hasAnswer() const { return answered_; }
    // True while the query's first rows are shown and its whole answer is still on its way.
    bool showsFirstRows() const { return firstRowsShown_ && !answered_; }
    // How many rows the first read of a list takes: more than a screenful of cards.
    static constexpr int firstRowCount = 60;
    // The remembered answer holds no title (the shop: everything is bought).
    bool answerIsEmpty() const { return !remembered_ || remembered_->size() == 0; }

    // Runs the query again (the library changed).
    void reload();
    // Runs the query again and filters its answer even when it is the same (files changed).
    void reloadFiles();
    // Filters and orders the remembered answer again (the holder or a setting changed).
    void arrange();
    // A search is about to start (its field took the focus): a long list builds its search
    // index now, on a worker, so that the first keystroke filters at once.
    void prepareSearch();
    // Shows a title's new marks at once, where the list's answer carries marks; the query's
    // next answer replaces them.
    void showMarks(const Items& updated);

    void show(std::shared_ptr<const QList<Items>> list, std::vector<qsizetype> positions);
    // The answer whose records are shown.
    std::shared_ptr<const QList<Items>> shownList() const { return list_; }
    const Items& itemAt(int row) const;
    ListHolderAccess& holder() { return holder_; }

    // What the page's search field showed and how far its grid was scrolled, for the next page
    // built on this list (the holder keeps the search only lower-cased).
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text) { searchText_ = text; }
    int scrollOffset() const { return scrollOffset_; }
    void setScrollOffset(int offset) { scrollOffset_ = offset; }

    // The grid's layout asks for the index of every row: answered without the calls of the
    // general rule, with the same answers.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void stateChanged(BookListModel::State state);
    // A new list is shown (after a reset or an update of rows).
    void listShown();

private:
    // What an arrangement was made from.
    struct Arranged {
        ListSteps steps;
        std::optional<Sort> sort;
        bool onlyDownloaded = false;
        bool operator==(const Arranged&) const;
    };

    QCoro::Task<> runQuery(int generation, bool filesChanged);
    QCoro::Task<> runFirstRows();
    bool servedByFirstRows(const Arranged& arranged) const;
    bool continuesShownRows(const std::vector<qsizetype>& positions) const;
    void appendAfterShownRows(std::vector<qsizetype> positions);
    QCoro::Task<> adoptAnswer(int generation, QList<Items> answer, bool filesChanged);
    QCoro::Task<> runArrange(int generation);
    Arranged wanted() const;
    void showArranged(const Arranged& arranged, std::vector<qsizetype> positions);
    void showChangedMarks(std::shared_ptr<RememberedList> adopted,
                          const std::vector<qsizetype>& changed);
    void setState(State state);

    BookListSetup setup_;
    ListHolderAccess holder_;
    State state_ = State::loading;
    std::shared_ptr<RememberedList> remembered_;
    std::optional<Arranged> shownArrangement_;
    std::shared_ptr<const QList<Items>> list_ = std::make_shared<const QList<Items>>();
    std::vector<qsizetype> positions_;
    // Marks stored since the answer shown, by title id.
    QHash<qint64, Items> marks_;
    QString searchText_;
    int scrollOffset_ = 0;
    int queryGeneration_ = 0;
    int arrangeGeneration_ = 0;
    bool answered_ = false;
    bool firstRowsAsked_ = false;
    bool firstRowsShown_ = false;
};

} // namespace zelvo
