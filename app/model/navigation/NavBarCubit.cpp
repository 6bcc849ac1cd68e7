/*
 * Keeps the app's navigation state as a service of the current AppContext and emits every state it
 * is given.
 */
#include "NavBarCubit.h"

#include "base/AppContext.h"

namespace zelvo {

NavBarCubit::NavBarCubit(QObject* parent) : QObject(parent) {}

NavBarCubit& NavBarCubit::instance() {
    return AppContext::current().service<NavBarCubit>();
}

void NavBarCubit::emitState(const NavBarState& state) {
    state_ = state;
    Q_EMIT stateChanged(state_);
}

} // namespace zelvo
