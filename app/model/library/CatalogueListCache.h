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
// takes longer than many frames, while the answer only changes after a write. `invalidate`
// follows the change channel of the library, and an answer is kept only when no write ended
// between its query and its arrival. At most `capacity` answers are kept; the one used least
// recently goes first.
class CatalogueListCache {
public:
    static constexpr qsizetype defaultCapacity = 24;

    explicit CatalogueListCache(qsizetype capacity = defaultCapacity);

    quint64 revision() const { return revision_; }
    void invalidate();
    qsizetype size() const { return answers_.size(); }

    std::optional<QList<Items>> find(const QString& sql, const QVariantList& arguments);
    // Keeps the answer of a query issued at `revisionAtIssue` if nothing was written since.
    void store(const QString& sql, const QVariantList& arguments, quint64 revisionAtIssue,
               const QList<Items>& answer);

private:
    struct Answer {
        QList<Items> items;
        quint64 lastUse = 0;
    };
    static QString keyOf(const QString& sql, const QVariantList& arguments);
    void dropLeastRecentlyUsed();

    qsizetype capacity_;
    quint64 revision_ = 0;
    quint64 uses_ = 0;
    QHash<QString, Answer> answers_;
};

} // namespace zelvo
