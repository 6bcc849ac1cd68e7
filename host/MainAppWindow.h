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
    // The frame the window opens with, before the application narrows it.
    static constexpr QSize initialSize{1280, 860};

    explicit MainAppWindow(QWidget* parent = nullptr);
    EngineView* engineView() const { return engineView_; }

    // Shows the window in front of the others with the keyboard focus, as when the user starts
    // the program a second time.
    void bringToFront();

private:
    EngineView* engineView_ = nullptr;
};

} // namespace zelvo::host
