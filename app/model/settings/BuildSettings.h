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
    // The outside addresses of the compact profile: the maker's developer page in an app store
    // and its help chat.
    static QString developerPage() { return value("ZELVO_DEVELOPER_PAGE"); }
    static QString helpChat() { return value("ZELVO_HELP_CHAT"); }
    static QString googleClientId() { return value("ZELVO_GOOGLE_CLIENT_ID"); }
    static QString facebookClientId() { return value("ZELVO_FACEBOOK_CLIENT_ID"); }
    static QString yandexClientId() { return value("ZELVO_YANDEX_CLIENT_ID"); }
    // The fixed "token" of the Apple social sign-up form: a secret of the build, never logged
    // or shown.
    static QString appleFormToken() { return value("ZELVO_APPLE_FORM_TOKEN"); }
    // The providers' OAuth authorisation hosts.
    static QString googleAuthHost() { return value("ZELVO_GOOGLE_AUTH_HOST"); }
    static QString facebookAuthHost() { return value("ZELVO_FACEBOOK_AUTH_HOST"); }
    static QString yandexAuthHost() { return value("ZELVO_YANDEX_AUTH_HOST"); }
    static qint64 maxAnswerBytes() { return number("ZELVO_MAX_ANSWER_BYTES"); }
    static qint64 maxDownloadBytes() { return number("ZELVO_MAX_DOWNLOAD_BYTES"); }
    static qint64 minFreeDiskBytes() { return number("ZELVO_MIN_FREE_DISK_BYTES"); }
    static qint64 stallTimeoutMs() { return number("ZELVO_STALL_TIMEOUT_MS"); }

    // Empty for a name that is not a setting of the build.
    static QString value(const char* name);
    // A setting that is a count; a text that is not a whole number falls back to the value
    // compiled in.
    static qint64 number(const char* name);
};

} // namespace zelvo
