#pragma once

#include "TitleSearchIndex.h"
#include "records/Items.h"
#include "settings/Sort.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvo {

// The filter steps of a list page, with every flag taken as a value so that the steps can run
// off the UI thread without reading settings there. Every step only removes records, so the
// order of a kept list is the order of the positions it is given.
struct ListSteps {
    bool onlyBook = false;
    bool onlyAudio = false;
    // Lower-cased; empty: no search step.
    QString search;
    bool onlyQavmirim = false;
    // The alphabet of the name orders (the interface language's).
    QLocale collation = QLocale::c();

    // The positions of `ordered` whose records pass every step, in the same order. With a search,
    // `titleMatches` holds one flag per record of `list`: its title matches the search.
    std::vector<qsizetype> keep(const QList<Items>& list, const std::vector<qsizetype>& ordered,
                                const std::vector<char>& titleMatches) const;
    bool operator==(const ListSteps&) const = default;

private:
    bool keepsKindAndAuthor(const Items& item) const;
};

// A query's answer as a list page remembers it: the records (shared, never copied) and their
// order for one sort, computed once per answer and order.
class RememberedList {
public:
    explicit RememberedList(QList<Items> answer);

    const QList<Items>& items() const { return *items_; }
    std::shared_ptr<const QList<Items>> shared() const { return items_; }
    qsizetype size() const { return items_->size(); }

    // The positions of the records that pass the steps, in the order (the query's own order
    // when none). The order is computed at its first use and kept; safe from any thread.
    std::vector<qsizetype> apply(const ListSteps& steps, std::optional<Sort> sort);

    // True when applying the steps would first sort the list or build its search index, and
    // the list is long enough for that to stall the user interface: such work goes to a worker
    // thread. Filtering a prepared list is one pass over flags, fast enough at any size.
    bool needsPreparing(const ListSteps& steps, std::optional<Sort> sort);

    // Lists at least this long are sorted and indexed on a worker thread.
    static constexpr qsizetype workerThreshold = 4000;

    // When `answer` holds the same titles in the same order and differs only in the marks a
    // card shows (bookmark, read, reading state), the positions whose records changed (maybe
    // none); otherwise nothing. Such an answer keeps every order and filter of this list.
    std::optional<std::vector<qsizetype>> changedMarksOnly(const QList<Items>& answer) const;
    // A list of `answer`, which differs from this one only in marks, that takes over the
    // orders and the search index already computed here.
    std::shared_ptr<RememberedList> withMarksOf(QList<Items> answer);
    // A list of any other `answer` that takes over what computed here still holds for it: the
    // search index when every position keeps its title, the order when every position keeps
    // what the order reads. A write of a price or a purchase state keeps both.
    std::shared_ptr<RememberedList> succeededBy(QList<Items> answer);
    // Builds the search index now (a search is about to start), unless it is built.
    void prepareSearch();

private:
    const std::vector<qsizetype>& ordered(std::optional<Sort> sort, const QLocale& collation);
    std::vector<char> titleMatches(const QString& search);

    std::mutex mutex_;
    std::shared_ptr<const QList<Items>> items_;
    std::optional<std::optional<Sort>> orderedBy_;
    QLocale orderedIn_ = QLocale::c();
    std::vector<qsizetype> order_;
    std::shared_ptr<const TitleSearchIndex> searchIndex_;
};

} // namespace zelvo
