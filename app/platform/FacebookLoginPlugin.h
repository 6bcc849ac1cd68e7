#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvo::platform {

// The device's own Facebook login: the user allows the application the permissions it asks
// for, and the application is handed an access token.
class FacebookLoginPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "facebook_login";
    using Plugin::Plugin;

    enum class Status { success, cancelled, failed, operationInProgress };
    struct AccessToken {
        QString token;
        QString userId;
    };
    struct Result {
        Status status = Status::failed;
        // Set on success only.
        std::optional<AccessToken> accessToken;
        // Why it failed, for the log.
        QString message;
    };

    // Whether this computer offers the service at all.
    virtual bool isAvailable() const = 0;
    virtual QCoro::Task<Result> logIn(QStringList permissions) = 0;
};

} // namespace zelvo::platform
