#pragma once

#include "records/Items.h"

#include <QList>
#include <optional>

namespace zelvo {

// What the section page shows: the author's books and audiobooks, and while searching, the
// matching works of both kinds in one list. A list is unset until it has been read.
struct QavmirimState {
    bool isSearch = false;
    std::optional<QList<Items>> books;
    std::optional<QList<Items>> audiobooks;
    std::optional<QList<Items>> all;
};

} // namespace zelvo
