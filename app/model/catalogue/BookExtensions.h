#pragma once

#include "records/Items.h"

#include <QString>
#include <optional>

namespace zelvo {

// Helpers on a catalogue record. A record is a book when its `mtype` is "book" and an audiobook
// otherwise (an absent media type included).
//
// Absent fields: a record without `friendlyUrl` (or with an empty one) has no book file name, so
// it never counts as a downloaded book; a record without `title` shows empty text; absent or
// empty prices count as 0, and a price text that is not a number counts as 0 as well.
class BookExtensions {
public:
    BookExtensions() = delete;

    static bool isBook(const Items& item);
    // The file name of the downloaded book database: `friendlyUrl`, with ".db" appended unless
    // it already holds ".db" somewhere. Path separators in it become "_".
    static std::optional<QString> getDbName(const Items& item);
    static bool isRus(const Items& item);
    // The title in the script of the interface (Russian titles are never transliterated).
    static QString getTitle(const Items& item);
    // True when the price is below the old price, both read as whole numbers.
    static bool isDiscounted(const Items& item);
    // The discount as "-25%": the whole percent that the price lies below the old price,
    // truncated toward zero; "-0%" when there is no old price to compare with.
    static QString getDiscountedValue(const Items& item);
    // An audiobook counts as downloaded exactly while its local state says it was opened for
    // listening (set on first play, cleared when its chapter files are removed); the files on
    // disk are not consulted.
    static bool isAudiobookDownloaded(const Items& item);
};

} // namespace zelvo
