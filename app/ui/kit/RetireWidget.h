#pragma once

#include <QWidget>

namespace zelvo {

// Takes a replaced widget out of the window at once and deletes it once control is back in the
// event loop. The deletion waits because the event that led to the replacement (a click on one
// of its buttons) may still be running inside it; leaving the parent at once means nothing that
// looks through the window meanwhile (a search of the children, the focus chain, accessibility)
// meets the stale widget in place of the new one.
inline void retireWidget(QWidget* widget) {
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace zelvo
