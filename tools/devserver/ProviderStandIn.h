#pragma once

#include "Router.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

namespace zelvo::devserver {

struct ServerState;

// Stands in for the OAuth pages of Google, Facebook and Yandex. A provider's consent page
// issues a one-time code for the login the user names and sends the browser on to the site
// host's receiving address for that provider with the code and the state value; the receiving
// address takes each code once, within ten minutes, for the provider that issued it, and
// completes the sign-in for the state value. It also issues the provider tokens that the
// social sign-up form must carry: a token this stand-in did not issue reaches no account.
class ProviderStandIn {
public:
    // Who a code or a token speaks for.
    struct Grant {
        QString provider; // "Google", "Facebook", "Yandex" or "Apple"
        QString login;
    };

    QString issueCode(const Grant& grant);
    // The code's grant, once: a code is void after it was redeemed or expired.
    std::optional<Grant> redeemCode(const QString& provider, const QString& code);
    QString issueToken(const Grant& grant);
    std::optional<Grant> tokenGrant(const QString& token) const;

    // The consent pages, the consent step and the site host's receiving addresses.
    static void install(Router& router, ServerState& state);

private:
    struct IssuedCode {
        Grant grant;
        QDateTime expires;
    };
    QHash<QString, IssuedCode> codes_;
    QHash<QString, Grant> tokens_; // by the SHA-256 of the token
};

} // namespace zelvo::devserver
