#pragma once

#include <QMetaObject>
#include <memory>
#include <vector>

namespace zelvo {

class DatabaseChanges;

// What comparing the catalogue's pages, one at a time, with the stored rows of their ids found:
// whether some row differs, and otherwise the ids found stored as they are. A write to the
// catalogue table meanwhile, a page left out or a comparison that failed leave it inconclusive.
class StoredItemsComparison {
public:
    explicit StoredItemsComparison(DatabaseChanges& changes);
    ~StoredItemsComparison();
    StoredItemsComparison(const StoredItemsComparison&) = delete;
    StoredItemsComparison& operator=(const StoredItemsComparison&) = delete;

    // A page whose rows are all stored as they are, with their ids.
    void addMatchingRows(const std::vector<qint64>& ids);
    // A page with a row stored otherwise, or not at all.
    void addDifferingRows(qsizetype rows);
    void failed() { failed_ = true; }

    // Whether a page differed: nothing more needs comparing.
    bool foundADifference() const { return differs_; }
    // Whether a page differed, or every one of `titles` fetched rows was compared with nothing
    // written to the catalogue table meanwhile.
    bool isConclusive(qsizetype titles) const;
    // The number of different ids among the rows found stored as they are.
    qsizetype distinctMatchingIds();

private:
    std::shared_ptr<bool> itemsWritten_ = std::make_shared<bool>(false);
    QMetaObject::Connection watching_;
    std::vector<qint64> matchingIds_;
    qsizetype comparedRows_ = 0;
    bool differs_ = false;
    bool failed_ = false;
};

} // namespace zelvo
