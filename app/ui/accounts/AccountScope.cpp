/*
 * Fills the scope from the shared network object and the current look; synchronising refetches
 * everything through that object unless it is already gone.
 */
#include "AccountScope.h"

#include "network/NetworkBloc.h"

namespace zelvo {

AccountScope AccountScope::current() {
    return {&NetworkBloc::instance(), Look::current()};
}

void AccountScope::synchronise() const {
    if (network)
        network->getAll();
}

} // namespace zelvo
