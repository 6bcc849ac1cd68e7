#pragma once

#include "DevServer.h"
#include "TestPlatform.h"

#include <QTemporaryDir>
#include <memory>

namespace zelvo::testing {

// A fresh application object talking to an in-process local publisher server: the API host,
// site host and chat bot addresses of the build point at it, and the preferences are loaded.
// A fault of the server's API host, site host or bot for `times` requests (-1: until cleared).
devserver::EndpointFault fault(const QString& path, devserver::FaultKind kind, int status = 500,
                               int times = -1);

class ServerFixture {
public:
    explicit ServerFixture(int titleCount = 40);
    ~ServerFixture();

    devserver::DevServer& server() { return *server_; }
    TestPlatform& platform() { return *platform_; }
    // Stores a sign-in token of the demo account and gives it.
    QString signInDemo();
    // The requests that reached the server on this path, in order.
    QList<devserver::RecordedRequest> requestsTo(const QString& path) const;

private:
    QTemporaryDir data_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<TestPlatform> platform_;
};

} // namespace zelvo::testing
