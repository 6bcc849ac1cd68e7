/*
 * Sets up one in-process development server per test with a fixed seed, a temporary data folder
 * and test mode. Its address replaces the API, site and bot hosts through environment variables
 * before the test platform is made and the preferences are loaded, so every later request reaches
 * it. Helpers build endpoint faults, sign the demo account in and pick out the recorded requests
 * for a path.
 */
#include "ServerFixture.h"

#include "AwaitTask.h"
#include "settings/Preferences.h"

#include <QTest>

namespace zelvo::testing {

devserver::EndpointFault fault(const QString& path, devserver::FaultKind kind, int status,
                               int times) {
    devserver::EndpointFault fault;
    fault.path = path;
    fault.kind = kind;
    fault.status = status;
    fault.times = times;
    return fault;
}

ServerFixture::ServerFixture(int titleCount) {
    devserver::ServerConfig config;
    config.titleCount = titleCount;
    // A fixed seed makes the generated catalogue the same in every run.
    config.seed = 7;
    config.dataFolder = data_.path();
    config.bookPages = 4;
    config.testMode = true;
    server_ = std::make_unique<devserver::DevServer>(config);
    // listen() gives 0 when no port could be taken, and then the run stops at once.
    if (server_->listen() == 0)
        qFatal("local publisher server did not start");
    for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
        qputenv(name, server_->baseUrl().toUtf8());
    // The platform is made only after the host variables are set.
    platform_ = std::make_unique<TestPlatform>();
    await(Preferences::instance().init());
}

ServerFixture::~ServerFixture() {
    // The platform goes before the server it talks to; the data folder, declared first, is removed
    // last.
    platform_.reset();
    server_.reset();
}

QString ServerFixture::signInDemo() {
    // The token comes from the server itself for the configured demo login, so the server accepts
    // it.
    const QString token = server_->tokenFor(server_->config().demoLogin);
    await(Preferences::instance().setToken(token));
    return token;
}

QList<devserver::RecordedRequest> ServerFixture::requestsTo(const QString& path) const {
    QList<devserver::RecordedRequest> matching;
    // Requests are filtered in arrival order; a path nobody asked for gives an empty list.
    for (const auto& request : server_->requests()) {
        if (request.path == path)
            matching << request;
    }
    return matching;
}

} // namespace zelvo::testing
