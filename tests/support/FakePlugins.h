#pragma once

#include "platform/AppFocusPlugin.h"
#include "platform/BrowserPlugin.h"
#include "platform/ConnectivityPlugin.h"
#include "platform/WindowSizePlugin.h"

#include <QList>
#include <QStringList>

namespace zelvo::testing {

// Records every window request as text ("max 1920x1080", "min ...", "size ...", "clear max")
// and answers each one only on a later turn of the event loop, so a caller that does not wait
// for an answer before the next request is caught.
class FakeWindowSize : public platform::WindowSizePlugin {
    Q_OBJECT
public:
    using platform::WindowSizePlugin::WindowSizePlugin;
    QCoro::Task<> setMaxSize(QSize size) override;
    QCoro::Task<> setMinSize(QSize size) override;
    QCoro::Task<> setSize(QSize size) override;
    QCoro::Task<> clearMaxSize() override;

    QStringList requests;
    // Requests issued while another one was still unanswered.
    int overlapping = 0;

private:
    QCoro::Task<> answerLater(QString request);
    bool pending_ = false;
};

class FakeBrowser : public platform::BrowserPlugin {
    Q_OBJECT
public:
    using platform::BrowserPlugin::BrowserPlugin;
    QCoro::Task<bool> openUrl(QUrl url) override;
    QList<QUrl> opened;
    // No browser is installed, or it refuses the address: nothing opens.
    bool refuses = false;
};

class FakeConnectivity : public platform::ConnectivityPlugin {
    Q_OBJECT
public:
    using platform::ConnectivityPlugin::ConnectivityPlugin;
    QCoro::Task<bool> isConnected() override;
    void setConnected(bool connected);

private:
    bool connected_ = true;
};

class FakeAppFocus : public platform::AppFocusPlugin {
    Q_OBJECT
public:
    using platform::AppFocusPlugin::AppFocusPlugin;
    bool isActive() const override { return active_; }
    void setActive(bool active);
    // How many connections follow the window's activity.
    int listenerCount() const { return receivers(SIGNAL(activeChanged(bool))); }

private:
    bool active_ = false;
};

} // namespace zelvo::testing
