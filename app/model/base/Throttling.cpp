#include "Throttling.h"

namespace zelvo {

Throttling::Throttling(std::chrono::milliseconds duration) : duration_(duration) {
    timer_.setSingleShot(true);
    timer_.setInterval(duration_);
    QObject::connect(&timer_, &QTimer::timeout, [this] { ready_ = true; });
}

bool Throttling::claim() {
    if (!ready_)
        return false;
    ready_ = false;
    timer_.start();
    return true;
}

} // namespace zelvo
