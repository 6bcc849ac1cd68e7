#include "KeyIntents.h"

#include <Qt>

namespace zelvo {

std::optional<KeyIntent> intentForKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return KeyIntent::clear;
    case Qt::Key_Left:
        return KeyIntent::prevPage;
    case Qt::Key_Right:
        return KeyIntent::nextPage;
    case Qt::Key_Up:
        return KeyIntent::top;
    case Qt::Key_Down:
        return KeyIntent::bottom;
    default:
        return std::nullopt;
    }
}

} // namespace zelvo
