#pragma once

#include "platform/AppFocusPlugin.h"

#include <QPointer>
#include <QWidget>

namespace zelvo::host {

// Reports when the main window becomes the active window or stops being it.
class WindowFocus : public platform::AppFocusPlugin {
    Q_OBJECT
public:
    explicit WindowFocus(QWidget* window, QObject* parent = nullptr);
    bool isActive() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool active_ = false;
};

} // namespace zelvo::host
