/*
 * Keeps the platform services as a vector of name and owned-service pairs, searched linearly by
 * name. Registering a name again replaces the service in place, so each name appears once and
 * entries stay in the order of their first registration.
 */
#include "PluginRegistry.h"

#include "PlatformError.h"

#include <algorithm>

namespace zelvo::platform {

void PluginRegistry::registerPlugin(const QString& name, std::unique_ptr<Plugin> plugin) {
    auto existing = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& entry) { return entry.name == name; });
    // The existing entry is reused, so its place in names() and in the newest-first teardown of
    // clear() stays that of its first registration.
    if (existing != entries_.end())
        existing->plugin = std::move(plugin);
    else
        entries_.push_back({name, std::move(plugin)});
}

Plugin* PluginRegistry::plugin(const QString& name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name)
            return entry.plugin.get();
    }
    // Null is returned for a name that was never registered; require() turns this into a
    // PlatformError through throwMissing.
    return nullptr;
}

QStringList PluginRegistry::names() const {
    QStringList names;
    for (const auto& entry : entries_)
        names << entry.name;
    return names;
}

void PluginRegistry::clear() {
    // Newest first: a later service may use an earlier one while it shuts down.
    while (!entries_.empty())
        entries_.pop_back();
}

void PluginRegistry::throwMissing(const QString& name) {
    throw PlatformError(QStringLiteral("No platform service registered as \"%1\"").arg(name));
}

} // namespace zelvo::platform
