#pragma once

#include <QtGlobal>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

struct Items;

// The local state of one title, stored whole as one row of the BookConfig table.
struct BookConfig {
    qint64 bookId = 0;
    std::optional<qint64> isfinished;
    // 1: opened for reading or listening (an audiobook then counts as downloaded);
    // 0: an audiobook's chapter files were removed.
    std::optional<qint64> lastReading;
    // 1: saved (bookmarked) by the user; 0: not saved.
    std::optional<qint64> saved;
    // Milliseconds since the epoch of the change; the saved list sorts on it.
    qint64 time = 0;

    // The writers of local state. Each carries the other flag over from the title's record so
    // that saving a title does not forget that it was opened (and the other way round); pass a
    // record read with its local state joined.
    static BookConfig savedToggled(const Items& title);
    static BookConfig openedForUse(const Items& title);
    static BookConfig filesRemoved(const Items& title);

    static qint64 currentTime();

    // The table column of every field (a local record has no JSON form).
    static const RecordFields<BookConfig>& fields();

    bool operator==(const BookConfig&) const = default;
};

} // namespace zelvo
