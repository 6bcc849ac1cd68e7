#pragma once

#include "NavigationStack.h"

#include <QPointer>
#include <QWidget>

namespace zelvo {

class EngineView;

// The widgets the application reaches from anywhere, kept by the application object: the
// engine view the host made, the page frame of the application window's navigation stack, and
// the right pane's own navigation stack of the main window.
class NavigationKeys {
public:
    static NavigationKeys& instance();

    QPointer<EngineView> engineView;
    QPointer<QWidget> globalKey;
    QPointer<NavigationStack> navKey;

private:
    friend class AppContext;
    NavigationKeys() = default;
};

} // namespace zelvo
