#include "BuildSettings.h"

#include "BuildSettingsDefaults.h"

#include <cstring>

namespace zelvo {

QString BuildSettings::value(const char* name) {
    for (const auto& [settingName, compiledValue] : generated::buildSettingDefaults) {
        if (std::strcmp(settingName, name) != 0)
            continue;
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
        return QString::fromUtf8(compiledValue);
    }
    return {};
}

} // namespace zelvo
