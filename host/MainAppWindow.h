#pragma once

#include <QMainWindow>

namespace zelvo {
class EngineView;
}

namespace zelvo::host {

// The program's one window: it holds the application's engine view and registers the
// platform services before the application starts.
class MainAppWindow : public QMainWindow {
    Q_OBJECT
public:
    // The size the window opens with, the size the application asks for at start.
    static constexpr QSize initialSize{1200, 800};

    explicit MainAppWindow(QWidget* parent = nullptr);
    EngineView* engineView() const { return engineView_; }

    // Where a window of this size opens on a screen with this free area: centred, but never
    // with its top or left edge (and so its title bar) outside the area.
    static QPoint centredPosition(const QRect& available, QSize size);

    // Shows the window in front of the others with the keyboard focus, as when the user starts
    // the program a second time.
    void bringToFront();

private:
    void watchConnectivityAfterFirstFrame();

    EngineView* engineView_ = nullptr;
};

} // namespace zelvo::host
