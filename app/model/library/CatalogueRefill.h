#pragma once

#include "platform/SqlResult.h"
#include "records/Author.h"

#include <QList>
#include <optional>

namespace zelvo {

// What one catalogue synchronisation writes, in one transaction: the catalogue replaces every
// row of Items; the descriptions, when fetched, replace every row of Contents; the authors, when
// fetched, are added or replace those of the same id. The catalogue and the descriptions come as
// rows of their tables in column order (a page of the answer each), as they are only written.
struct CatalogueRefill {
    QList<platform::SqlResult> items;
    std::optional<QList<platform::SqlResult>> contents;
    std::optional<QList<Author>> authors;

    qsizetype titleCount() const {
        qsizetype count = 0;
        for (const platform::SqlResult& page : items)
            count += page.rowCount;
        return count;
    }
};

} // namespace zelvo
