#pragma once

#include "Plugin.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zelvo::platform {

// The process-wide table of platform services, filled by the host before the application starts.
// Services are found by name; the registry keeps them for the rest of the run.
class PluginRegistry {
public:
    static PluginRegistry& instance();

    // Registers a service under a name; a service already registered under it is replaced.
    void registerPlugin(const QString& name, std::unique_ptr<Plugin> plugin);
    Plugin* plugin(const QString& name) const;
    QStringList names() const;
    void clear();

    template <class Service> Service* find() const {
        return qobject_cast<Service*>(plugin(QString::fromLatin1(Service::pluginName)));
    }

    // The service, or a thrown MissingPlugin when the host did not register it.
    template <class Service> Service& require() const {
        if (auto* service = find<Service>())
            return *service;
        throwMissing(QString::fromLatin1(Service::pluginName));
    }

private:
    [[noreturn]] static void throwMissing(const QString& name);

    struct Entry {
        QString name;
        std::unique_ptr<Plugin> plugin;
    };
    std::vector<Entry> entries_;
};

template <class Service> Service* findPlugin() {
    return PluginRegistry::instance().find<Service>();
}
template <class Service> Service& requirePlugin() {
    return PluginRegistry::instance().require<Service>();
}

} // namespace zelvo::platform
