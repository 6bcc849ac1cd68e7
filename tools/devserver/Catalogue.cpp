/*
 * The constructor builds hash indexes from id to list position once, so title, author and chapter
 * lookups do not scan the lists. Returned pointers point into titles_ and authors_. They stay
 * valid as long as the catalogue is not replaced.
 */
#include "Catalogue.h"

namespace zelvo::devserver {

Catalogue::Catalogue(QList<TitleRecord> titles, QList<AuthorRecord> authors)
    : titles_(std::move(titles)), authors_(std::move(authors)) {
    titleIndex_.reserve(titles_.size());
    for (qsizetype i = 0; i < titles_.size(); ++i) {
        // A duplicate id keeps the later position, because QHash::insert replaces the earlier one.
        titleIndex_.insert(titles_[i].id, i);
        for (qsizetype c = 0; c < titles_[i].chapters.size(); ++c)
            chapterIndex_.insert(titles_[i].chapters[c].id, {i, c});
    }
    for (qsizetype i = 0; i < authors_.size(); ++i)
        authorIndex_.insert(authors_[i].id, i);
}

const TitleRecord* Catalogue::title(int id) const {
    const auto found = titleIndex_.constFind(id);
    return found == titleIndex_.cend() ? nullptr : &titles_[*found];
}

const AuthorRecord* Catalogue::author(int id) const {
    const auto found = authorIndex_.constFind(id);
    return found == authorIndex_.cend() ? nullptr : &authors_[*found];
}

std::optional<std::pair<const TitleRecord*, const ChapterRecord*>>
Catalogue::chapter(int id) const {
    const auto found = chapterIndex_.constFind(id);
    if (found == chapterIndex_.cend())
        return std::nullopt;
    const TitleRecord& owner = titles_[found->first];
    return std::make_pair(&owner, &owner.chapters[found->second]);
}

} // namespace zelvo::devserver
