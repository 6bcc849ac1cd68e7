/*
 * Tracks whether the watched window is active by filtering its events: the state is read at
 * construction and read again on each activation change, and activeChanged fires only when it
 * differs from the stored value.
 */
#include "WindowFocus.h"

#include <QEvent>

namespace zelvo::host {

WindowFocus::WindowFocus(QWidget* window, QObject* parent)
    : platform::AppFocusPlugin(parent), window_(window) {
    if (window_) {
        active_ = window_->isActiveWindow();
        window_->installEventFilter(this);
    }
}

bool WindowFocus::isActive() const {
    return active_;
}

bool WindowFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ActivationChange) {
        const bool active = window_->isActiveWindow();
        if (active != active_) {
            active_ = active;
            Q_EMIT activeChanged(active);
        }
    }
    return platform::AppFocusPlugin::eventFilter(watched, event);
}

} // namespace zelvo::host
