/*
 * Declares the desktop window-size service, which forwards each request to a window watched
 * through a QPointer, so a destroyed window turns requests into no-ops.
 */
#pragma once

#include "platform/WindowSizePlugin.h"

#include <QPointer>
#include <QWidget>

namespace zelvo::host {

// Size limits applied to the program's main window.
class WindowSizeLimits : public platform::WindowSizePlugin {
    Q_OBJECT
public:
    explicit WindowSizeLimits(QWidget* window, QObject* parent = nullptr);

    QCoro::Task<> setMaxSize(QSize size) override;
    QCoro::Task<> setMinSize(QSize size) override;
    QCoro::Task<> setSize(QSize size) override;
    QCoro::Task<> clearMaxSize() override;

private:
    QPointer<QWidget> window_;
};

} // namespace zelvo::host
