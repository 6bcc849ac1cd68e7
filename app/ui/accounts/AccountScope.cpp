#include "AccountScope.h"

#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"

namespace zelvo {

AccountScope AccountScope::current() {
    return {&NavBarCubit::instance(), &NetworkBloc::instance(), Look::current()};
}

void AccountScope::restate() const {
    if (navigation)
        navigation->restate();
}

void AccountScope::synchronise() const {
    if (network)
        network->getAll();
}

} // namespace zelvo
