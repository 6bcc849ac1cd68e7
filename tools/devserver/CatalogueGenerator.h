#pragma once

#include "Catalogue.h"
#include "ServerConfig.h"

namespace zelvo::devserver {

// Builds the catalogue from the seed and the size alone: the same settings always give the
// same titles, prices, chapters and authors.
class CatalogueGenerator {
public:
    static Catalogue generate(const ServerConfig& config);
    // "125 000": decimal digits grouped by threes with a space between groups.
    static QString groupedPrice(int amount);
};

} // namespace zelvo::devserver
