#pragma once

#include "records/Author.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QList>
#include <optional>

namespace zelvo {

// What one catalogue synchronisation writes, in one transaction: the catalogue replaces every
// row of Items; the descriptions, when fetched, replace every row of Contents; the authors, when
// fetched, are added or replace those of the same id.
struct CatalogueRefill {
    QList<Items> items;
    std::optional<QList<Contents>> contents;
    std::optional<QList<Author>> authors;
};

} // namespace zelvo
