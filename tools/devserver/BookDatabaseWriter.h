#pragma once

#include "CatalogueRecords.h"

namespace zelvo::devserver {

// Writes a book database the reader opens: table "content" (one HTML page per row, with
// Arabic passages in <carabic> and footnote marks in <sub>), "section" (table of contents)
// and "bookmark" (one bookmark that ships with the book).
class BookDatabaseWriter {
public:
    // Builds the file beside `path` and moves it into place, so a reader never sees half a
    // book. False when any step fails.
    static bool write(const QString& path, const TitleRecord& title, quint32 seed);
};

} // namespace zelvo::devserver
