#pragma once

#include "platform/WindowSizePlugin.h"

#include <QPointer>
#include <QWidget>

namespace zelvo::host {

// The window-size service of the compact layout's development runs (preview, benchmark): the
// window keeps the phone size it was given, whatever limits the start-up asks for (they are for
// the desktop window).
class PhoneWindowSize : public platform::WindowSizePlugin {
    Q_OBJECT
public:
    PhoneWindowSize(QWidget* window, QSize phoneSize);

    QCoro::Task<> setMaxSize(QSize size) override;
    QCoro::Task<> setMinSize(QSize size) override;
    QCoro::Task<> setSize(QSize size) override;
    QCoro::Task<> clearMaxSize() override;

private:
    void keepPhoneSize();

    QPointer<QWidget> window_;
    QSize phoneSize_;
};

} // namespace zelvo::host
