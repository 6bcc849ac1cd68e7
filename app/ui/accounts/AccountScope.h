#pragma once

#include "kit/Look.h"
#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"

#include <QPointer>

namespace zelvo {

// What the account dialogs act on: the navigation state (to redraw everything), the catalogue
// synchronisation and the look, all kept by the application object.
struct AccountScope {
    QPointer<NavBarCubit> navigation;
    QPointer<NetworkBloc> network;
    Look look;

    static AccountScope current();
    void restate() const;
    void synchronise() const;
};

} // namespace zelvo
