#include "AppContext.h"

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
}

AppContext::~AppContext() {
    // Services go first, newest first, since later services use earlier ones; the platform
    // services they use go last.
    while (!services_.empty())
        services_.pop_back();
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
