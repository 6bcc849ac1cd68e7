#pragma once

#include "CatalogueRecords.h"
#include "records/AudioItem.h"
#include "records/Items.h"

namespace zelvo {
class BooksDao;
}

namespace zelvo::testing {

// A title of the local publisher server's catalogue as the library hands it to the downloader.
Items itemOf(const devserver::TitleRecord& title);
// A chapter of the server's catalogue, on the mirrors of the server at `baseUrl`.
AudioItem chapterOf(const devserver::ChapterRecord& chapter, const QString& baseUrl);
// Stores the title in the library with its contents row, as a catalogue synchronisation leaves
// it; the library's access object.
BooksDao* storeInLibrary(const Items& title);

} // namespace zelvo::testing
