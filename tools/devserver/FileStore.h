#pragma once

#include "CatalogueRecords.h"

#include <QString>

namespace zelvo::devserver {

// The generated files under the data folder, made on first request and kept. Names are built
// from numbers of the catalogue only, never from request text. A sub-folder per seed keeps
// files of different catalogues apart.
class FileStore {
public:
    // Removes what a server killed while writing left behind: "*.part" files nobody has
    // written to for `leftoverAgeSeconds` (a younger one may be another server's, at work).
    FileStore(const QString& dataFolder, quint32 seed);
    static constexpr int leftoverAgeSeconds = 300;

    // Each gives the path of the ready file, or an empty text when it cannot be made.
    QString bookDatabase(const TitleRecord& title) const;
    QString chapterAudio(const ChapterRecord& chapter) const;
    QString cover(const TitleRecord& title, bool thumbnail) const;
    QString authorPhoto(const AuthorRecord& author) const;

private:
    QString folder(const QString& name) const;
    void removeLeftovers() const;

    QString root_;
    quint32 seed_;
};

} // namespace zelvo::devserver
