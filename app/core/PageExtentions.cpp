/*
 * Gives the translated title of a category's show-all page by looking up one text id per page.
 */
#include "core/PageExtentions.h"

namespace zelvo {

std::optional<QString> PageExtentions::getTitleText(Pages page) {
    switch (page) {
    case Pages::allBooks:
        return qtTrId("shop.books");
    case Pages::allAudios:
        return qtTrId("shop.audiobooks");
    case Pages::qvBooks:
        return qtTrId("shop.qvb_all");
    case Pages::qvAudios:
        return qtTrId("shop.qva_all");
    case Pages::qavmirBooks:
        return qtTrId("qavmirim.books");
    case Pages::qavmirAudio:
        return qtTrId("qavmirim.audiobooks");
    case Pages::shop:
    case Pages::audio:
    case Pages::book:
    case Pages::authorsBook:
        // These pages have no title of their own.
        return std::nullopt;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

} // namespace zelvo
