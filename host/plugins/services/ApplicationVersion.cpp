/*
 * Answers with the build's version string, read as Latin-1, on every call.
 */
#include "ApplicationVersion.h"

#include "BuildSettingsDefaults.h"

namespace zelvo::host {

QCoro::Task<QString> ApplicationVersion::version() {
    co_return QString::fromLatin1(generated::applicationVersion);
}

} // namespace zelvo::host
