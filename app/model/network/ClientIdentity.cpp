/*
 * Gathers what names this installation to the API host: the version text from the host's version
 * plugin, then the device key, awaited one after the other.
 */
#include "ClientIdentity.h"

#include "DeviceKey.h"
#include "base/AppContext.h"
#include "platform/ApplicationVersionPlugin.h"

namespace zelvo {

QCoro::Task<ClientIdentity> ClientIdentity::read() {
    ClientIdentity identity;
    identity.version = co_await applicationVersion();
    identity.deviceKey = co_await DeviceKey::get();
    co_return identity;
}

QCoro::Task<QString> ClientIdentity::applicationVersion() {
    auto& versions = requirePlugin<platform::ApplicationVersionPlugin>();
    const QString version = co_await versions.version();
    co_return version;
}

} // namespace zelvo
