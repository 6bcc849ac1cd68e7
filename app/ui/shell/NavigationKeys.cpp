/*
 * Hands out the one NavigationKeys held as a service of the current application context.
 */
#include "NavigationKeys.h"

#include "base/AppContext.h"

namespace zelvo {

NavigationKeys& NavigationKeys::instance() {
    return AppContext::current().service<NavigationKeys>();
}

} // namespace zelvo
