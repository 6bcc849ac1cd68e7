#pragma once

#include "platform/FacebookLoginPlugin.h"

namespace zelvo::host {

// This computer has no Facebook login service of its own: every login fails at once.
class UnavailableFacebookLogin : public platform::FacebookLoginPlugin {
    Q_OBJECT
public:
    using FacebookLoginPlugin::FacebookLoginPlugin;

    bool isAvailable() const override { return false; }
    QCoro::Task<Result> logIn(QStringList permissions) override;
};

} // namespace zelvo::host
