#pragma once

#include "records/Items.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zelvo {

// The answers of the catalogue list queries, each kept until a write touches a table its query
// reads. List pages re-run their query after every write of the library; with tens of thousands
// of titles one run takes longer than many frames, while most writes (a bookmark, a download
// record) leave most answers as they were. `invalidate` follows the change channel of the
// library, and an answer is kept only when no write to its tables ended between its query and
// its arrival. At most `capacity` answers are kept; the one used least recently goes first.
class CatalogueListCache {
public:
    static constexpr qsizetype defaultCapacity = 24;

    explicit CatalogueListCache(qsizetype capacity = defaultCapacity);

    quint64 revision() const { return revision_; }
    // Drops the answers that read any of `writtenTables`.
    void invalidate(const QSet<QString>& writtenTables);
    qsizetype size() const { return answers_.size(); }

    std::optional<QList<Items>> find(const QString& sql, const QVariantList& arguments);
    // Keeps the answer of a query issued at `revisionAtIssue` that read `readTables`, if none of
    // them was written since.
    void store(const QString& sql, const QVariantList& arguments, quint64 revisionAtIssue,
               const QSet<QString>& readTables, const QList<Items>& answer);

private:
    struct Answer {
        QList<Items> items;
        QSet<QString> readTables;
        quint64 lastUse = 0;
    };
    static QString keyOf(const QString& sql, const QVariantList& arguments);
    void dropLeastRecentlyUsed();

    qsizetype capacity_;
    quint64 revision_ = 0;
    quint64 uses_ = 0;
    QHash<QString, Answer> answers_;
    // The revision of the last write to each table.
    QHash<QString, quint64> writtenAt_;
};

} // namespace zelvo
