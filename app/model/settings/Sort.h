#pragma once

namespace zelvo {

// The orders of catalogue lists. Stored by name (SortExtension::name), so the names are data.
enum class Sort {
    updated,  // newest first
    named,    // title ascending
    priced,   // price descending
    updatedA, // oldest first
    namedA,   // title descending
    pricedA,  // price ascending
};

} // namespace zelvo
