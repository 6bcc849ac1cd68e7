#pragma once

#include "platform/PluginRegistry.h"

#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace zelvo {

// The one application object. The host creates it after QApplication and destroys it before;
// tests create one per test. It owns the platform services the host registers and the
// application's shared services (preferences, localisation, library database, ...), which it
// creates on first use and destroys in the reverse order of their creation.
//
// The static accessors of the services (`Preferences::instance()`, `DbSingleton::instance()`)
// reach their service through `AppContext::current()`.
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject* parent = nullptr);
    ~AppContext() override;

    // The living application object; a call without one is a programming error and aborts.
    static AppContext& current();
    static AppContext* find();

    platform::PluginRegistry& plugins() { return plugins_; }

    // The application's pool for short work off the user-interface thread: decoding rows and
    // answers, arranging lists, file checks, handing freed memory back. Its work is finished
    // before the services go.
    QThreadPool& workerPool() { return workerPool_; }

    // The service of that type, created on first use. A service that is a QObject lives on
    // the thread of the application object, whichever thread asked for it first.
    template <class Service> Service& service() {
        std::lock_guard lock(servicesMutex_);
        const std::type_index type(typeid(Service));
        for (auto& entry : services_) {
            if (entry.type == type)
                return *static_cast<Service*>(entry.holder->get());
        }
        auto holder = std::make_unique<Holder<Service>>(std::unique_ptr<Service>(new Service()));
        Service* created = holder->service.get();
        if constexpr (std::is_base_of_v<QObject, Service>) {
            if (created->thread() != thread())
                created->moveToThread(thread());
        }
        services_.push_back({type, std::move(holder)});
        return *created;
    }

    // The service if it was created already, otherwise null.
    template <class Service> Service* existingService() {
        std::lock_guard lock(servicesMutex_);
        for (auto& entry : services_) {
            if (entry.type == std::type_index(typeid(Service)))
                return static_cast<Service*>(entry.holder->get());
        }
        return nullptr;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual void* get() = 0;
    };
    template <class Service> struct Holder : HolderBase {
        explicit Holder(std::unique_ptr<Service> created) : service(std::move(created)) {}
        void* get() override { return service.get(); }
        std::unique_ptr<Service> service;
    };
    struct Entry {
        std::type_index type;
        std::unique_ptr<HolderBase> holder;
    };

    platform::PluginRegistry plugins_;
    QThreadPool workerPool_;
    std::recursive_mutex servicesMutex_;
    std::vector<Entry> services_;
};

// The registered platform service, or null when the host did not register it.
template <class Service> Service* findPlugin() {
    return AppContext::current().plugins().find<Service>();
}
// The registered platform service; throws platform::PlatformError when it is missing.
template <class Service> Service& requirePlugin() {
    return AppContext::current().plugins().require<Service>();
}

} // namespace zelvo
