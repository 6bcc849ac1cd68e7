/*
 * Runs one catalogue list's library query as detached coroutines, keeps each answer in a shared
 * RememberedList, and shows filtered and ordered positions into it as a Qt list model. reload asks
 * for the first rows (when the arrangement keeps the query's order) and then the whole answer;
 * adoptAnswer either arranges the same answer again, updates only the rows whose marks changed, or
 * replaces the remembered list and arranges it. Each query and each arrangement carries a
 * generation number, and a coroutine that resumes after a newer one started, or after the model
 * was destroyed (seen through a QPointer), returns without touching any state. marks_ lays single
 * records over the shown answer until the next arrangement or answer clears it.
 */
#include "BookListModel.h"

#include "BookListExtensions.h"
#include "CatalogueText.h"
#include "base/AppContext.h"
#include "base/FreedMemory.h"
#include "base/StartDetached.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Preferences.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <numeric>

namespace zelvo {

Q_LOGGING_CATEGORY(logBookList, "zelvo.catalogue")

BookListModel::BookListModel(QObject* parent) : QAbstractListModel(parent) {}

// A change of the holder only arranges the remembered answer again; with no change callback, a
// list is arranged once per answer.
BookListModel::BookListModel(BookListSetup setup, ListHolderAccess holder, QObject* parent)
    : QAbstractListModel(parent), setup_(std::move(setup)), holder_(std::move(holder)) {
    if (holder_.onChanged)
        holder_.onChanged(this, [this] { arrange(); });
}

// Comparing steps, sort and the downloaded filter is what lets arrange skip a run when neither the
// answer nor the holder's state changed.
bool BookListModel::Arranged::operator==(const Arranged& other) const {
    return steps == other.steps && sort == other.sort && onlyDownloaded == other.onlyDownloaded;
}

void BookListModel::reload() {
    // A list already answered stays shown while its query runs again, so each library change does
    // not switch the grid back to loading.
    setState(answered_ ? State::shown : State::loading);
    // The first rows are asked for at most once per model, and only before any answer, with a
    // first-rows query set up, and while the wanted arrangement keeps the query's order.
    if (!answered_ && !firstRowsAsked_ && setup_.firstRows && servedByFirstRows(wanted())) {
        // Issued first, so the library answers it before the whole list.
        firstRowsAsked_ = true;
        startDetached(runFirstRows(),
                      {logBookList(), QStringLiteral("Reading the first rows of a list")});
    }
    // Raising the generation makes a query still in flight drop its answer: after two quick
    // reloads (generations 1 and 2), the one that resumes with 1 sees 2 and returns.
    startDetached(runQuery(++queryGeneration_, false),
                  {logBookList(), QStringLiteral("Reading a catalogue list")});
}

// No first rows here, and filesChanged makes even an unchanged answer be filtered again by the
// downloaded step.
void BookListModel::reloadFiles() {
    setState(answered_ ? State::shown : State::loading);
    startDetached(runQuery(++queryGeneration_, true),
                  {logBookList(), QStringLiteral("Reading a catalogue list")});
}

QCoro::Task<> BookListModel::runQuery(int generation, bool filesChanged) {
    QPointer<BookListModel> self(this);
    QList<Items> answer;
    try {
        auto query = setup_.query();
        answer = co_await std::move(query);
    } catch (const std::exception& error) {
        // A superseded query's failure is neither logged nor shown.
        if (!self || generation != queryGeneration_)
            co_return;
        qCWarning(logBookList) << "Reading a catalogue list failed:" << error.what();
        // A list already shown stays; a list never shown offers to try again.
        if (!answered_)
            setState(State::failed);
        co_return;
    }
    // The answer of a superseded query is dropped before any comparing.
    if (!self || generation != queryGeneration_)
        co_return;
    auto adopting = adoptAnswer(generation, std::move(answer), filesChanged);
    co_await std::move(adopting);
}

namespace {

// Holds the answer a new one replaces, and lets its last reference go on a worker: freeing
// the records of a long answer would hold the user interface for several milliseconds.
struct ReplacedAnswer {
    std::shared_ptr<RememberedList> list;
    explicit ReplacedAnswer(std::shared_ptr<RememberedList> replaced) : list(std::move(replaced)) {}
    ReplacedAnswer(const ReplacedAnswer&) = delete;
    ReplacedAnswer& operator=(const ReplacedAnswer&) = delete;
    // Short lists, or no AppContext, let the last reference go on the calling thread; a long one
    // is moved into a worker task, which frees the records only if that task holds the last
    // reference.
    ~ReplacedAnswer() {
        AppContext* context = AppContext::find();
        if (!list || !context || list->size() < RememberedList::workerThreshold)
            return;
        context->workerPool().start([released = std::move(list)]() mutable { released.reset(); });
    }
};

} // namespace

// The remembered list is taken into ReplacedAnswer first, so the reference held here is let go, on
// a worker when long, when the coroutine ends on any path.
QCoro::Task<> BookListModel::adoptAnswer(int generation, QList<Items> answer, bool filesChanged) {
    QPointer<BookListModel> self(this);
    ReplacedAnswer replaced(remembered_);
    const std::shared_ptr<RememberedList> previous = replaced.list;
    // The same data pointer and size mean the library handed back its kept, implicitly shared
    // QList, detected without comparing any record.
    const bool sameAnswer = previous && previous->items().constData() == answer.constData() &&
                            previous->size() == answer.size();
    if (sameAnswer) {
        // The library's kept answer: nothing of the list changed.
        if (filesChanged)
            shownArrangement_.reset();
        arrange();
        co_return;
    }
    // Only a list already arranged can be updated in place; an empty result of changedMarksOnly
    // leads to the full replacement below.
    if (previous && shownArrangement_) {
        std::optional<std::vector<qsizetype>> changed;
        // Short lists are compared on the UI thread; a long one on the worker pool, with the QList
        // captured by value, which shares its data rather than copying records.
        if (previous->size() < RememberedList::workerThreshold) {
            changed = previous->changedMarksOnly(answer);
        } else {
            QFuture<std::optional<std::vector<qsizetype>>> comparing =
                QtConcurrent::run(&AppContext::current().workerPool(), [previous, answer] {
                    return previous->changedMarksOnly(answer);
                });
            changed = co_await comparing;
            // While the comparison ran, the model may have been destroyed or a newer query
            // started.
            if (!self || generation != queryGeneration_)
                co_return;
        }
        // An audiobook counts as downloaded by its reading state, one of the marks: a list
        // filtered by downloads is filtered again.
        if (changed && !filesChanged && !shownArrangement_->onlyDownloaded) {
            showChangedMarks(previous->withMarksOf(std::move(answer)), *changed);
            co_return;
        }
    }
    // A first answer is wrapped as it is; later ones are made from the previous list through
    // succeededBy, on a worker when the previous list is long.
    std::shared_ptr<RememberedList> next;
    if (!previous) {
        next = std::make_shared<RememberedList>(std::move(answer));
    } else if (previous->size() < RememberedList::workerThreshold) {
        next = previous->succeededBy(std::move(answer));
    } else {
        // Comparing a long answer with the one before it waits for a worker preparing that one.
        QFuture<std::shared_ptr<RememberedList>> succeeding =
            QtConcurrent::run(&AppContext::current().workerPool(),
                              [previous, answer] { return previous->succeededBy(answer); });
        next = co_await succeeding;
        if (!self || generation != queryGeneration_)
            co_return;
    }
    // Resetting the shown arrangement makes arrange run even when the holder's state did not
    // change.
    remembered_ = std::move(next);
    shownArrangement_.reset();
    arrange();
}

// Short lists skip this; the task shares the list, so it stays alive even if a new answer replaces
// it meanwhile.
void BookListModel::prepareSearch() {
    if (!remembered_ || remembered_->size() < RememberedList::workerThreshold)
        return;
    AppContext::current().workerPool().start([list = remembered_] { list->prepareSearch(); });
}

// Adopts the new answer without a reset, keeping positions_, since only marks differ. It redraws
// the rows whose titles changed and those overlaid by showMarks, whose overlays are dropped here.
// A record without an id counts as id -1, so it redraws every shown row without an id.
void BookListModel::showChangedMarks(std::shared_ptr<RememberedList> adopted,
                                     const std::vector<qsizetype>& changed) {
    remembered_ = std::move(adopted);
    list_ = remembered_->shared();
    QSet<qint64> ids;
    for (qsizetype position : changed)
        ids.insert(list_->at(position).id.value_or(-1));
    for (auto mark = marks_.cbegin(); mark != marks_.cend(); ++mark)
        ids.insert(mark.key());
    marks_.clear();
    if (ids.isEmpty())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (ids.contains(itemAt(row).id.value_or(-1)))
            Q_EMIT dataChanged(index(row), index(row));
    }
    Q_EMIT listShown();
}

// Rows are scanned one by one, since a title's row is found only by its id.
void BookListModel::showMarks(const Items& updated) {
    if (!setup_.answerCarriesMarks || !updated.id)
        return;
    marks_.insert(*updated.id, updated);
    for (int row = 0; row < rowCount(); ++row) {
        if (itemAt(row).id == updated.id)
            Q_EMIT dataChanged(index(row), index(row));
    }
}

// The first rows are the start of the list as arranged when it is shown in the query's order
// (the newest first) with no step that needs every title (a search, the files on disk).
bool BookListModel::servedByFirstRows(const Arranged& arranged) const {
    // No sort, or the update-time sort, counts as the query's order.
    const bool queryOrder = !arranged.sort || *arranged.sort == Sort::updated;
    return queryOrder && arranged.steps.search.isEmpty() && !arranged.onlyDownloaded;
}

// A failure is only logged and leaves the state as it was. Rows that arrive after the whole
// answer, or when the holder's state no longer keeps the query's order, are dropped.
QCoro::Task<> BookListModel::runFirstRows() {
    QPointer<BookListModel> self(this);
    QList<Items> rows;
    try {
        auto query = setup_.firstRows(firstRowCount);
        rows = co_await std::move(query);
    } catch (const std::exception& error) {
        // The whole answer follows, or its own failure is shown.
        qCWarning(logBookList) << "Reading the first rows of a list failed:" << error.what();
        co_return;
    }
    if (!self || answered_)
        co_return;
    const Arranged arranged = wanted();
    if (!servedByFirstRows(arranged))
        co_return;
    auto first = std::make_shared<const QList<Items>>(std::move(rows));
    // The identity order keeps the query's own order: 60 rows give the positions 0 to 59.
    std::vector<qsizetype> queryOrder(std::size_t(first->size()));
    std::iota(queryOrder.begin(), queryOrder.end(), qsizetype(0));
    std::vector<qsizetype> kept = arranged.steps.keep(*first, queryOrder, {});
    // When the steps keep none of the first rows, nothing is shown and the list stays loading.
    if (kept.empty())
        co_return;
    // showsFirstRows stays true from here until the whole answer is shown.
    firstRowsShown_ = true;
    show(std::move(first), std::move(kept));
    setState(State::shown);
    Q_EMIT listShown();
}

// True when the whole arrangement starts with the same titles, row by row, as the first rows
// shown: 60 shown rows and 500 positions whose first 60 ids match. Fewer positions than shown rows
// give false. The ids come from the remembered answer, compared with the shown rows.
bool BookListModel::continuesShownRows(const std::vector<qsizetype>& positions) const {
    if (positions.size() < positions_.size())
        return false;
    const QList<Items>& items = remembered_->items();
    for (int row = 0; row < rowCount(); ++row) {
        if (items[positions[std::size_t(row)]].id != itemAt(row).id)
            return false;
    }
    return true;
}

// The whole list takes the place of its first rows: the rows after them are inserted, so the
// grid keeps its scroll position, its current card and its focus.
void BookListModel::appendAfterShownRows(std::vector<qsizetype> positions) {
    // With 60 rows shown and 500 positions, rows 60 to 499 are inserted. beginInsertRows runs
    // before list_ and positions_ change, as Qt requires. The rows already shown now read the
    // whole answer's records, so they are marked changed.
    const int shown = rowCount();
    const int total = int(positions.size());
    if (total > shown)
        beginInsertRows({}, shown, total - 1);
    list_ = remembered_->shared();
    positions_ = std::move(positions);
    if (total > shown)
        endInsertRows();
    if (shown > 0)
        Q_EMIT dataChanged(index(0), index(shown - 1));
}

// Read afresh at each call, so a change of language, preference or holder state counts as a new
// arrangement. The order comes from the app-wide setting, else the fixed order, else the holder's
// own; with none, the query's order is kept.
BookListModel::Arranged BookListModel::wanted() const {
    Arranged arranged;
    if (setup_.kindSteps) {
        arranged.steps.onlyBook = holder_.onlyBook();
        arranged.steps.onlyAudio = holder_.onlyAudio();
    }
    arranged.steps.search = holder_.search();
    arranged.steps.onlyQavmirim =
        setup_.onlyQavmirimStep && Preferences::instance().getOnlyQavmirim();
    arranged.steps.collation = BookListExtensions::interfaceCollation();
    if (setup_.followsAppSort)
        arranged.sort = AppSettingsNotifier::instance().getSort();
    else if (setup_.fixedSort)
        arranged.sort = setup_.fixedSort;
    else if (holder_.providerSort)
        arranged.sort = holder_.providerSort->sort();
    arranged.onlyDownloaded = setup_.onlyDownloadedStep && holder_.onlyDownloaded();
    return arranged;
}

// Without an answer there is nothing to arrange.
void BookListModel::arrange() {
    if (!remembered_)
        return;
    // Raising the generation here also drops an arrangement still running for an older state,
    // which would otherwise replace the matching list already shown.
    if (shownArrangement_ && *shownArrangement_ == wanted()) {
        // The same answer arranged the same way: nothing to show again.
        ++arrangeGeneration_;
        return;
    }
    startDetached(runArrange(++arrangeGeneration_),
                  {logBookList(), QStringLiteral("Arranging a catalogue list")});
}

// The list and the arrangement are taken at the start, so a later answer or holder change does not
// alter a running arrangement; its generation check decides instead.
QCoro::Task<> BookListModel::runArrange(int generation) {
    QPointer<BookListModel> self(this);
    std::shared_ptr<RememberedList> list = remembered_;
    const Arranged arranged = wanted();
    const ListSteps steps = arranged.steps;
    const std::optional<Sort> sort = arranged.sort;
    std::vector<qsizetype> kept;
    // needsPreparing decides whether apply runs on the worker pool or right here on the UI thread.
    const bool preparing = list->needsPreparing(steps, sort);
    if (preparing) {
        // Made in its own statement: g++ 12 destroys the temporaries of a co_await expression
        // twice, which would release the captured list one time too many.
        QFuture<std::vector<qsizetype>> arranging =
            QtConcurrent::run(&AppContext::current().workerPool(),
                              [list, steps, sort] { return list->apply(steps, sort); });
        kept = co_await arranging;
    } else {
        kept = list->apply(steps, sort);
    }
    // A newer answer that differs only in marks may have taken the list's place meanwhile: it
    // lists the same titles at the same positions.
    if (!self || generation != arrangeGeneration_)
        co_return;
    // Each arrangement's result reaches the view only through showArranged.
    showArranged(arranged, std::move(kept));
    // Sorting a long list freed its keys, and a new answer the one before it.
    if (preparing)
        returnFreedMemory();
}

void BookListModel::showArranged(const Arranged& arranged, std::vector<qsizetype> positions) {
    // The downloaded filter runs after the steps and the sort, record by record through
    // setup_.isDownloaded.
    if (arranged.onlyDownloaded) {
        const QList<Items>& items = remembered_->items();
        std::erase_if(positions,
                      [&](qsizetype position) { return !setup_.isDownloaded(items[position]); });
    }
    // Read before answered_ is set, since showsFirstRows turns false once it is.
    const bool continuing = showsFirstRows() && continuesShownRows(positions);
    answered_ = true;
    shownArrangement_ = arranged;
    // Overlaid marks are dropped: the new arrangement shows the answer's own marks.
    marks_.clear();
    if (continuing)
        appendAfterShownRows(std::move(positions));
    else
        show(remembered_->shared(), std::move(positions));
    setState(State::shown);
    Q_EMIT listShown();
}

// stateChanged is emitted only when the state actually changes.
void BookListModel::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

// A full reset: views drop every row and read the new list again.
void BookListModel::show(std::shared_ptr<const QList<Items>> list,
                         std::vector<qsizetype> positions) {
    beginResetModel();
    list_ = std::move(list);
    positions_ = std::move(positions);
    endResetModel();
}

// The row must be below rowCount; there is no bounds check. A mark stored for the row's id wins
// over the answer's record.
const Items& BookListModel::itemAt(int row) const {
    const Items& item = (*list_)[positions_[std::size_t(row)]];
    if (!marks_.isEmpty() && item.id) {
        const auto marked = marks_.constFind(*item.id);
        if (marked != marks_.cend())
            return *marked;
    }
    return item;
}

// Checks the same bounds as the general rule directly: one column, no parent, rows 0 to rowCount -
// 1.
QModelIndex BookListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= int(positions_.size()))
        return {};
    return createIndex(row, column);
}

int BookListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(positions_.size());
}

// An absent text field gives an empty string, and saved is true only when it is 1.
QVariant BookListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Items& item = itemAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return CatalogueText::title(item);
    case Qt::AccessibleTextRole:
        return CatalogueText::cardName(item);
    case idRole:
        return item.id ? QVariant(*item.id) : QVariant();
    case authorRole:
        return CatalogueText::author(item);
    case coverRole:
        return item.image.value_or(QString());
    case priceRole:
        return item.pricesum.value_or(QString());
    case oldPriceRole:
        return item.oldPrice.value_or(QString());
    case kindRole:
        return item.mtype.value_or(QString());
    case savedRole:
        return item.saved == 1;
    default:
        return {};
    }
}

// The role names are what the grid's delegates read the roles by.
QHash<int, QByteArray> BookListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(idRole, "id");
    names.insert(authorRole, "author");
    names.insert(coverRole, "cover");
    names.insert(priceRole, "price");
    names.insert(oldPriceRole, "oldPrice");
    names.insert(kindRole, "kind");
    names.insert(savedRole, "saved");
    return names;
}

} // namespace zelvo
