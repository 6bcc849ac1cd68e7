/*
 * Pins the window to one phone size by setting its minimum, maximum and current size to it, at
 * construction and again on every size request; the requested sizes are only logged. Through the
 * QPointer, each step does nothing once the window is gone.
 */
#include "PhoneWindowSize.h"

#include <QDebug>

namespace zelvo::host {

PhoneWindowSize::PhoneWindowSize(QWidget* window, QSize phoneSize)
    : window_(window), phoneSize_(phoneSize) {
    keepPhoneSize();
}

void PhoneWindowSize::keepPhoneSize() {
    if (!window_)
        return;
    window_->setMinimumSize(phoneSize_);
    window_->setMaximumSize(phoneSize_);
    window_->resize(phoneSize_);
}

QCoro::Task<> PhoneWindowSize::setMaxSize(QSize size) {
    qDebug() << "Phone window: largest size" << size << "not applied";
    keepPhoneSize();
    co_return;
}

QCoro::Task<> PhoneWindowSize::setMinSize(QSize size) {
    qDebug() << "Phone window: smallest size" << size << "not applied";
    keepPhoneSize();
    co_return;
}

QCoro::Task<> PhoneWindowSize::setSize(QSize size) {
    qDebug() << "Phone window: size" << size << "not applied";
    keepPhoneSize();
    co_return;
}

QCoro::Task<> PhoneWindowSize::clearMaxSize() {
    keepPhoneSize();
    co_return;
}

} // namespace zelvo::host
