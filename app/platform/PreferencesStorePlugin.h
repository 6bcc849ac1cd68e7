#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QVariant>
#include <QVariantMap>

namespace zelvo::platform {

// Persisted typed key-value pairs (booleans, integers, real numbers, texts).
// Writes are applied in the order they were issued.
class PreferencesStorePlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "preferences";
    using Plugin::Plugin;

    virtual QCoro::Task<QVariantMap> loadAll() = 0;
    virtual QCoro::Task<bool> setValue(QString key, QVariant value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

} // namespace zelvo::platform
