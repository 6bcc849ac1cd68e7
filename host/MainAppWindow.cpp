#include "MainAppWindow.h"

#include "RegisterGeneratedPlugins.h"
#include "base/AppContext.h"
#include "shell/EngineView.h"

namespace zelvo::host {

MainAppWindow::MainAppWindow(QWidget* parent) : QMainWindow(parent) {
    resize(initialSize);
    engineView_ = new EngineView(this);
    // Installing the view must not move or resize the window.
    const QRect frame = geometry();
    setCentralWidget(engineView_);
    setGeometry(frame);
    RegisterGeneratedPlugins(AppContext::current().plugins(), *this);
}

void MainAppWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

} // namespace zelvo::host
