/*
 * Hands out one device key per application context, kept in memory after first use; the first call
 * reads it from the preferences store or makes and stores a new one.
 */
#include "DeviceKey.h"

#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "settings/PreferencesStore.h"

#include <QUuid>

namespace zelvo {
namespace {
const QString deviceKeyKey = QStringLiteral("device_key");
}

QCoro::Task<QString> DeviceKey::get() {
    auto& holder = AppContext::current().service<DeviceKey>();
    if (!holder.key_.isEmpty())
        co_return QString(holder.key_);
    PreferencesStore* store = nullptr;
    try {
        store = co_await PreferencesStore::obtain();
    } catch (const std::exception& error) {
        qCWarning(logNetwork) << "Device key cannot be kept, preferences unavailable:"
                              << error.what();
    }
    auto& current = AppContext::current().service<DeviceKey>();
    if (!current.key_.isEmpty()) // another caller made it meanwhile
        co_return QString(current.key_);
    const QString stored = store ? store->value(deviceKeyKey).toString() : QString();
    if (!stored.isEmpty()) {
        current.key_ = stored;
    } else {
        current.key_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (store)
            store->set(deviceKeyKey, current.key_);
    }
    co_return QString(current.key_);
}

} // namespace zelvo
