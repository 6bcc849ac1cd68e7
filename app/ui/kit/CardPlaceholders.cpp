/*
 * Caches placeholder images by path, reading each file on its first request; a file that fails to
 * load stays cached as a null image.
 */
#include "CardPlaceholders.h"

#include "base/AppContext.h"

namespace zelvo {

CardPlaceholders& CardPlaceholders::instance() {
    return AppContext::current().service<CardPlaceholders>();
}

QImage CardPlaceholders::image(const QString& path) {
    auto found = images_.find(path);
    if (found == images_.end())
        found = images_.insert(path, QImage(path));
    return *found;
}

} // namespace zelvo
