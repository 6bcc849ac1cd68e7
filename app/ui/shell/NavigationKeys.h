#pragma once

#include "NavigationStack.h"

#include <QPointer>
#include <QWidget>

namespace zelvo {

// The navigation stacks the application's pages reach, kept by the application object: the
// page frame of the application window's navigation stack, and the right pane's own navigation
// stack of the main window.
class NavigationKeys {
public:
    static NavigationKeys& instance();

    QPointer<QWidget> globalKey;
    QPointer<NavigationStack> navKey;

private:
    friend class AppContext;
    NavigationKeys() = default;
};

} // namespace zelvo
