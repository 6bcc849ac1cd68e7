/*
 * Builds every storage path from one root, an environment override or else the per-user data
 * location.
 */
#include "HostPaths.h"

#include <QStandardPaths>

namespace zelvo::host {

HostPaths HostPaths::forThisUser() {
    // An empty value counts as unset.
    const QString configured = qEnvironmentVariable("ZELVO_DATA_DIR");
    return under(configured.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                     : configured);
}

HostPaths HostPaths::under(const QString& root) {
    // Plain string joins only; no folder is created or checked here.
    return {root, root + QStringLiteral("/documents"), root + QStringLiteral("/databases"),
            root + QStringLiteral("/preferences.json"),
            root + QStringLiteral("/secure/credentials.json")};
}

} // namespace zelvo::host
