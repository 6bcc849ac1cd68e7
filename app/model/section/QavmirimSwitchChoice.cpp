/*
 * Holds the option chosen in the only-Qavmirim dialog and signals when it changes.
 */
#include "QavmirimSwitchChoice.h"

#include "base/AppContext.h"

namespace zelvo {

QavmirimSwitchChoice& QavmirimSwitchChoice::instance() {
    return AppContext::current().service<QavmirimSwitchChoice>();
}

void QavmirimSwitchChoice::select(int option) {
    // Choosing the same option again, or a value other than 1 or 2, changes nothing and emits no
    // signal.
    if (option == selected_ || (option != allBooks && option != onlyQavmirim))
        return;
    selected_ = option;
    Q_EMIT selectedChanged(selected_);
}

} // namespace zelvo
