/*
 * Looks up each build setting by name in the generated table of compiled defaults, and lets an
 * environment variable of the same name override it.
 */
#include "BuildSettings.h"

#include "BuildSettingsDefaults.h"

#include <QLoggingCategory>
#include <cstring>

namespace zelvo {
namespace {

Q_LOGGING_CATEGORY(logBuildSettings, "zelvo.settings")

} // namespace

QString BuildSettings::value(const char* name) {
    for (const auto& [settingName, compiledValue] : generated::buildSettingDefaults) {
        if (std::strcmp(settingName, name) != 0)
            continue;
        // Only names in the table can be overridden; an unknown name gives empty even if such a
        // variable is set. A variable that is set but empty still wins.
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
        return QString::fromUtf8(compiledValue);
    }
    return {};
}

qint64 BuildSettings::number(const char* name) {
    bool valid = false;
    const qint64 parsed = value(name).toLongLong(&valid);
    // Text that is negative or not a number, e.g. an override of "-5" or "abc", falls back to the
    // compiled default. An unknown name gives 0.
    if (valid && parsed >= 0)
        return parsed;
    qCWarning(logBuildSettings) << name << "is not a whole number; the value of the build is used";
    for (const auto& [settingName, compiledValue] : generated::buildSettingDefaults) {
        if (std::strcmp(settingName, name) == 0)
            return QByteArray(compiledValue).toLongLong();
    }
    return 0;
}

} // namespace zelvo
