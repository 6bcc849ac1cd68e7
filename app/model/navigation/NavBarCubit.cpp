#include "NavBarCubit.h"

namespace zelvo {

NavBarCubit::NavBarCubit(QObject* parent) : QObject(parent) {}

void NavBarCubit::emitState(const NavBarState& state) {
    state_ = state;
    Q_EMIT stateChanged(state_);
}

void NavBarCubit::restate() {
    emitState(state_.copyWith());
}

} // namespace zelvo
