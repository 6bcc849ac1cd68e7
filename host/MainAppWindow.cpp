#include "MainAppWindow.h"

#include "NetworkConnectivity.h"
#include "RegisterGeneratedPlugins.h"
#include "base/AppContext.h"
#include "shell/EngineView.h"

#include <QScreen>
#include <QShortcut>

namespace zelvo::host {

MainAppWindow::MainAppWindow(QWidget* parent) : QMainWindow(parent) {
    engineView_ = new EngineView(this);
    setCentralWidget(engineView_);
    resize(initialSize);
    // Placed by us, on the screen the window starts on; nothing of an earlier run is restored.
    if (QScreen* startScreen = screen())
        move(centredPosition(startScreen->availableGeometry(), initialSize));
    RegisterGeneratedPlugins(AppContext::current().plugins(), *this);
    watchConnectivityAfterFirstFrame();
    // Linux desktops give the window no application menu; its Quit is this key.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

// Nothing on the first frame needs the system's network information, and loading it takes a
// good share of the time to that frame; a question before then loads it at once.
void MainAppWindow::watchConnectivityAfterFirstFrame() {
    auto* connectivity =
        qobject_cast<NetworkConnectivity*>(findPlugin<platform::ConnectivityPlugin>());
    if (!connectivity)
        return;
    connect(engineView_, &EngineView::firstFramePainted, connectivity,
            &NetworkConnectivity::startWatching, Qt::SingleShotConnection);
}

QPoint MainAppWindow::centredPosition(const QRect& available, QSize size) {
    const int left = available.left() + qMax(0, (available.width() - size.width()) / 2);
    const int top = available.top() + qMax(0, (available.height() - size.height()) / 2);
    return {left, top};
}

void MainAppWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

} // namespace zelvo::host
