#pragma once

#include "kit/Look.h"
#include "network/NetworkBloc.h"

#include <QPointer>

namespace zelvo {

// What the account dialogs act on: the catalogue synchronisation and the look, both kept by the
// application object. The window follows a sign-in or sign-out through the preferences' signals.
struct AccountScope {
    QPointer<NetworkBloc> network;
    Look look;

    static AccountScope current();
    void synchronise() const;
};

} // namespace zelvo
