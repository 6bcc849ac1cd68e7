/*
 * Collects what comparing catalogue pages with their stored rows found. A matching page adds its
 * ids, and a differing page settles the outcome and drops the ids. The constructor connects to
 * table changes so that any write touching the items table sets a shared flag. isConclusive
 * combines that flag with the failure mark and the compared row count.
 */
#include "StoredItemsComparison.h"

#include "DatabaseChanges.h"

#include <algorithm>

namespace zelvo {

StoredItemsComparison::StoredItemsComparison(DatabaseChanges& changes) {
    watching_ =
        QObject::connect(&changes, &DatabaseChanges::tablesChanged, &changes,
                         [written = itemsWritten_](const QSet<QString>& tables) {
                             if (DatabaseChanges::touches(tables, {QStringLiteral("items")}))
                                 *written = true;
                         });
}

StoredItemsComparison::~StoredItemsComparison() {
    QObject::disconnect(watching_);
}

void StoredItemsComparison::addMatchingRows(const std::vector<qint64>& ids) {
    matchingIds_.insert(matchingIds_.end(), ids.begin(), ids.end());
    comparedRows_ += qsizetype(ids.size());
}

void StoredItemsComparison::addDifferingRows(qsizetype rows) {
    differs_ = true;
    comparedRows_ += rows;
    // Once a row differs, the collected ids no longer matter, so their storage is released instead
    // of just cleared.
    matchingIds_ = std::vector<qint64>();
}

bool StoredItemsComparison::isConclusive(qsizetype titles) const {
    // A row that differed is written anew whatever else happened.
    return differs_ || (!failed_ && !*itemsWritten_ && comparedRows_ == titles);
}

qsizetype StoredItemsComparison::distinctMatchingIds() {
    std::sort(matchingIds_.begin(), matchingIds_.end());
    matchingIds_.erase(std::unique(matchingIds_.begin(), matchingIds_.end()), matchingIds_.end());
    return qsizetype(matchingIds_.size());
}

} // namespace zelvo
