#pragma once

#include "StoredItemsComparison.h"
#include "platform/SqlResult.h"
#include "records/Author.h"

#include <QList>
#include <memory>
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
    // The catalogue's pages compared with the stored rows as they arrived, when they were.
    std::shared_ptr<StoredItemsComparison> comparedItems;

    qsizetype titleCount() const {
        qsizetype count = 0;
        for (const platform::SqlResult& page : items)
            count += page.rowCount;
        return count;
    }
};

} // namespace zelvo
