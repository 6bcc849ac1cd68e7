#include "AppContext.h"

#include "FreedMemory.h"

#include <QLoggingCategory>
#include <atomic>

namespace zelvo {
namespace {
std::atomic<AppContext*> living{nullptr};
}

AppContext::AppContext(QObject* parent) : QObject(parent) {
    AppContext* expected = nullptr;
    if (!living.compare_exchange_strong(expected, this))
        qFatal("A second application object was created while one lives");
    workerPool_.setObjectName(QStringLiteral("zelvo.workerPool"));
    limitAllocatorArenas();
}

AppContext::~AppContext() {
    // Work still queued is dropped; running work ends before the services it reports to go.
    workerPool_.clear();
    workerPool_.waitForDone();
    // Services go first, newest first, since later services use earlier ones; the platform
    // services they use go last.
    while (!services_.empty())
        services_.pop_back();
    workerPool_.waitForDone();
    plugins_.clear();
    living = nullptr;
}

AppContext& AppContext::current() {
    AppContext* context = living.load();
    if (!context)
        qFatal("No application object: create zelvo::AppContext before using the services");
    return *context;
}

AppContext* AppContext::find() {
    return living.load();
}

} // namespace zelvo
