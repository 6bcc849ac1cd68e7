#pragma once

#include "records/Items.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zelvo {

// The answers of the catalogue list queries, kept until the library is written to again.
// List pages re-run their query on every rebuild; with tens of thousands of titles one run
// takes longer than many frames, while the answer only changes after a write. Every write of
// the access objects calls `invalidate` when it is issued, and an answer is kept only when no
// write was issued between its query and its arrival.
class CatalogueListCache {
public:
    quint64 revision() const { return revision_; }
    void invalidate();

    std::optional<QList<Items>> find(const QString& sql, const QVariantList& arguments) const;
    // Keeps the answer of a query issued at `revisionAtIssue` if nothing was written since.
    void store(const QString& sql, const QVariantList& arguments, quint64 revisionAtIssue,
               const QList<Items>& answer);

private:
    static QString keyOf(const QString& sql, const QVariantList& arguments);

    quint64 revision_ = 0;
    QHash<QString, QList<Items>> answers_;
};

} // namespace zelvo
