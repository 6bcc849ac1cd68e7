#pragma once

#include <QString>

namespace zelvo {

// Settings of the build (server addresses, client ids, the chat bot's token and chat): the value
// compiled in, unless an environment variable of the same name overrides it.
class BuildSettings {
public:
    static QString apiHost() { return value("ZELVO_API_HOST"); }
    static QString siteHost() { return value("ZELVO_SITE_HOST"); }
    static QString botApiHost() { return value("ZELVO_BOT_API_HOST"); }
    static QString botToken() { return value("ZELVO_BOT_TOKEN"); }
    static QString botChatId() { return value("ZELVO_BOT_CHAT_ID"); }
    static QString appDownloadPage() { return value("ZELVO_APP_DOWNLOAD_PAGE"); }
    static QString googleClientId() { return value("ZELVO_GOOGLE_CLIENT_ID"); }
    static QString facebookClientId() { return value("ZELVO_FACEBOOK_CLIENT_ID"); }
    static QString yandexClientId() { return value("ZELVO_YANDEX_CLIENT_ID"); }
    // The providers' OAuth authorisation hosts.
    static QString googleAuthHost() { return value("ZELVO_GOOGLE_AUTH_HOST"); }
    static QString facebookAuthHost() { return value("ZELVO_FACEBOOK_AUTH_HOST"); }
    static QString yandexAuthHost() { return value("ZELVO_YANDEX_AUTH_HOST"); }

    // Empty for a name that is not a setting of the build.
    static QString value(const char* name);
};

} // namespace zelvo
