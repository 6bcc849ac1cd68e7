#include "AccountScope.h"

#include "accounts/AccountsLogging.h"
#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"
#include "shell/NavigationKeys.h"
#include "shell/Providers.h"

namespace zelvo {

AccountScope AccountScope::of(const QWidget* context) {
    const QWidget* anchor = context;
    if (!anchor || !read<NavBarCubit>(anchor))
        anchor = NavigationKeys::instance().navKey.data();
    if (!anchor || !read<NavBarCubit>(anchor))
        qCWarning(logAccounts) << "An account dialog opened outside the main window";
    return {read<NavBarCubit>(anchor), read<NetworkBloc>(anchor), Look::of(anchor)};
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
