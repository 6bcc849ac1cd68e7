#pragma once

#include "platform/SqlResult.h"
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
//
// A write that changed a few titles' rows, and none of the columns that place titles in a list,
// keeps the answers: their query reads those titles again and puts them in their places (a
// price, a purchase state, a download record changes one card of a list of tens of thousands).
class CatalogueListCache {
public:
    static constexpr qsizetype defaultCapacity = 24;

    explicit CatalogueListCache(qsizetype capacity = defaultCapacity);

    quint64 revision() const { return revision_; }
    // Drops the answers that read any of `writtenTables`, or, when `rows` names few titles and
    // no placing column, marks those titles in them to be read again.
    void invalidate(const QSet<QString>& writtenTables,
                    const platform::ChangedRows& rows = platform::ChangedRows::unknown());
    qsizetype size() const { return answers_.size(); }

    struct Kept {
        QList<Items> items;
        // The titles whose rows changed since: each one to be read again, in its place, gone
        // from the list or (when it would enter) with the whole list read anew.
        QSet<qint64> staleTitles;
    };
    std::optional<Kept> find(const QString& sql, const QVariantList& arguments);
    // Keeps the answer of a query issued at `revisionAtIssue` that read `readTables`, if none of
    // them was written since.
    void store(const QString& sql, const QVariantList& arguments, quint64 revisionAtIssue,
               const QSet<QString>& readTables, const QList<Items>& answer);

private:
    struct Answer {
        QList<Items> items;
        QSet<QString> readTables;
        QSet<qint64> staleTitles;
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
