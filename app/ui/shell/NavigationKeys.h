#pragma once

#include <QPointer>
#include <QWidget>

namespace zelvo {

class EngineView;

// The widgets the application reaches from anywhere, kept by the application object: the
// engine view the host made, and the page frame of the application window's navigation stack.
class NavigationKeys {
public:
    static NavigationKeys& instance();

    QPointer<EngineView> engineView;
    QPointer<QWidget> globalKey;

private:
    friend class AppContext;
    NavigationKeys() = default;
};

} // namespace zelvo
