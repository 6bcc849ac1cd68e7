#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QVariant>
#include <QVariantMap>

namespace zelvo::platform {

// Persisted typed key-value pairs (booleans, integers, real numbers, texts).
// Writes are applied in the order they were issued. A store may keep the writes of a short while
// and persist them together (the last value of a key wins); each write completes when the values
// it changed have been persisted, and whatever waits is persisted when the store is destroyed.
class PreferencesStorePlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "preferences";
    using Plugin::Plugin;

    virtual QCoro::Task<QVariantMap> loadAll() = 0;
    virtual QCoro::Task<bool> setValue(QString key, QVariant value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // Persists the writes that wait now instead of at the end of their while.
    virtual void writeNow() = 0;
};

} // namespace zelvo::platform
