#pragma once

#include "CatalogueRecords.h"

#include <QHash>
#include <QList>
#include <optional>

namespace zelvo::devserver {

// The generated catalogue, read-only once built: titles in id order, their authors and an
// index from chapter id to its audiobook.
class Catalogue {
public:
    Catalogue() = default;
    Catalogue(QList<TitleRecord> titles, QList<AuthorRecord> authors);

    const QList<TitleRecord>& titles() const { return titles_; }
    const QList<AuthorRecord>& authors() const { return authors_; }
    const TitleRecord* title(int id) const;
    const AuthorRecord* author(int id) const;
    // The chapter and the audiobook holding it, or nothing for an unknown id.
    std::optional<std::pair<const TitleRecord*, const ChapterRecord*>> chapter(int id) const;

private:
    QList<TitleRecord> titles_;
    QList<AuthorRecord> authors_;
    QHash<int, qsizetype> titleIndex_;
    QHash<int, qsizetype> authorIndex_;
    QHash<int, std::pair<qsizetype, qsizetype>> chapterIndex_;
};

} // namespace zelvo::devserver
