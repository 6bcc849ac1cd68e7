#pragma once

#include "Plugin.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zelvo::platform {

// The table of platform services, filled by the host before the application starts. Services
// are found by name; the registry keeps them until it is destroyed with the application object.
class PluginRegistry {
public:
    // Registers a service under its interface's own name; one already registered under that
    // name is replaced (or removed, with a null service).
    template <class Interface> void add(std::unique_ptr<Interface> service) {
        registerPlugin(QString::fromLatin1(Interface::pluginName), std::move(service));
    }
    // For an interface served under a second name (the SQL service for book databases).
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

} // namespace zelvo::platform
