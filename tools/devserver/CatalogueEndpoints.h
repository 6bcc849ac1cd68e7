#pragma once

#include "Router.h"
#include "ServerState.h"

namespace zelvo::devserver {

// The API host's catalogue and user-data paths: media lists with a field selection, authors,
// audiobooks with chapters, read marks, order history, download records, covers and photos.
class CatalogueEndpoints {
public:
    static void install(Router& router, ServerState& state);
};

} // namespace zelvo::devserver
