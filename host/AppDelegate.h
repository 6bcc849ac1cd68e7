#pragma once

#include <QObject>

class QApplication;

namespace zelvo::host {

// The program's answers to the questions of its life: it ends when its last window closes,
// so it never runs without a window.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QApplication& application);

    static constexpr bool terminatesAfterLastWindowClosed() { return true; }
};

} // namespace zelvo::host
