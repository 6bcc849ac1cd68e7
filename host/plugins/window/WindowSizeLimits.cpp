/*
 * Applies each size request straight to the window's minimum, maximum or current size, skipping it
 * once the window is gone; clearMaxSize lifts the limit by setting the maximum to QWIDGETSIZE_MAX.
 */
#include "WindowSizeLimits.h"

namespace zelvo::host {

WindowSizeLimits::WindowSizeLimits(QWidget* window, QObject* parent)
    : platform::WindowSizePlugin(parent), window_(window) {}

QCoro::Task<> WindowSizeLimits::setMaxSize(QSize size) {
    if (window_)
        window_->setMaximumSize(size);
    co_return;
}

QCoro::Task<> WindowSizeLimits::setMinSize(QSize size) {
    if (window_)
        window_->setMinimumSize(size);
    co_return;
}

QCoro::Task<> WindowSizeLimits::setSize(QSize size) {
    if (window_)
        window_->resize(size);
    co_return;
}

QCoro::Task<> WindowSizeLimits::clearMaxSize() {
    if (window_)
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    co_return;
}

} // namespace zelvo::host
