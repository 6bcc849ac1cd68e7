#pragma once

#include "desktop/Look.h"
#include "navigation/NavBarCubit.h"
#include "network/NetworkBloc.h"

#include <QPointer>

class QWidget;

namespace zelvo {

// What the account dialogs act on in the window: the navigation state (to redraw everything),
// the catalogue synchronisation and the look. Read from the widget a dialog opens from, or from
// the main window's right pane when that widget is itself inside a dialog.
struct AccountScope {
    QPointer<NavBarCubit> navigation;
    QPointer<NetworkBloc> network;
    Look look;

    static AccountScope of(const QWidget* context);
    void restate() const;
    void synchronise() const;
};

} // namespace zelvo
