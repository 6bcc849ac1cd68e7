# Settings of the build: addresses and identifiers compiled into a generated header.
# Each one can be overridden at run time by an environment variable of the same name.
# The defaults point at the local publisher server on loopback (tools/devserver).

set(ZELVO_DEV_SERVER "http://127.0.0.1:8765")

set(ZELVO_API_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Base address of the publisher's API host")
set(ZELVO_SITE_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Base address of the publisher's site host")
set(ZELVO_BOT_API_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Base address of the chat bot API")
set(ZELVO_BOT_TOKEN "dev-bot-token" CACHE STRING "Access token of the error report chat bot")
set(ZELVO_BOT_CHAT_ID "-100000000001" CACHE STRING "Chat that receives error reports")
set(ZELVO_APP_DOWNLOAD_PAGE "${ZELVO_DEV_SERVER}/apps" CACHE STRING "The publisher's application download page")
# The two outside addresses of the compact profile: the maker's developer page in an app store
# (its other applications) and its help chat in a messenger.
set(ZELVO_DEVELOPER_PAGE "${ZELVO_DEV_SERVER}/apps/developer" CACHE STRING "The maker's developer page in an app store")
set(ZELVO_HELP_CHAT "${ZELVO_DEV_SERVER}/help/chat" CACHE STRING "The maker's help chat in a messenger")
set(ZELVO_GOOGLE_CLIENT_ID "dev-google-client" CACHE STRING "OAuth client id for Google sign-in")
set(ZELVO_FACEBOOK_CLIENT_ID "dev-facebook-client" CACHE STRING "OAuth client id for Facebook sign-in")
set(ZELVO_YANDEX_CLIENT_ID "dev-yandex-client" CACHE STRING "OAuth client id for Yandex sign-in")
# The fixed "token" of the Apple form of the social sign-up, the same on every request: 63
# characters (a letter, 32 hexadecimal digits, ".0.", four letters, a dot, 22 URL-safe Base64
# characters). Never logged or shown; the local server takes the same value.
set(ZELVO_APPLE_FORM_TOKEN "z4f1c9e07a2b85d3e6c0f19a7b2e48d51.0.zelv.DevAppleFormToken_0001"
    CACHE STRING "Fixed token of the Apple social sign-up form")

# The providers' OAuth authorisation hosts (https://accounts.google.com, https://www.facebook.com
# and https://oauth.yandex.ru for the real ones); the local server stands in for all three.
set(ZELVO_GOOGLE_AUTH_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Google's OAuth authorisation host")
set(ZELVO_FACEBOOK_AUTH_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Facebook's OAuth authorisation host")
set(ZELVO_YANDEX_AUTH_HOST "${ZELVO_DEV_SERVER}" CACHE STRING "Yandex's OAuth authorisation host")

# Limits of what the network may cost: an API answer kept in memory (well above the largest
# catalogue answer, 65 MB at 50 000 titles), a download that does not say its length, the free
# space a download leaves in the documents folder, and how long a transfer may receive nothing.
set(ZELVO_MAX_ANSWER_BYTES "268435456" CACHE STRING "Largest API answer kept in memory, in bytes")
set(ZELVO_MAX_DOWNLOAD_BYTES "1073741824" CACHE STRING "Largest download without Content-Length, in bytes")
set(ZELVO_MIN_FREE_DISK_BYTES "104857600" CACHE STRING "Free space a download leaves on its disk, in bytes")
set(ZELVO_STALL_TIMEOUT_MS "60000" CACHE STRING "A transfer that receives nothing this long fails, in ms")

set(ZELVO_BUILD_SETTING_NAMES
    ZELVO_API_HOST ZELVO_SITE_HOST ZELVO_BOT_API_HOST ZELVO_BOT_TOKEN ZELVO_BOT_CHAT_ID
    ZELVO_APP_DOWNLOAD_PAGE ZELVO_DEVELOPER_PAGE ZELVO_HELP_CHAT
    ZELVO_GOOGLE_CLIENT_ID ZELVO_FACEBOOK_CLIENT_ID ZELVO_YANDEX_CLIENT_ID
    ZELVO_MAX_ANSWER_BYTES ZELVO_MAX_DOWNLOAD_BYTES ZELVO_MIN_FREE_DISK_BYTES ZELVO_STALL_TIMEOUT_MS
    ZELVO_GOOGLE_AUTH_HOST ZELVO_FACEBOOK_AUTH_HOST ZELVO_YANDEX_AUTH_HOST ZELVO_APPLE_FORM_TOKEN)

set(ZELVO_BUILD_SETTING_ENTRIES "")
foreach(name IN LISTS ZELVO_BUILD_SETTING_NAMES)
    string(APPEND ZELVO_BUILD_SETTING_ENTRIES "    {\"${name}\", R\"zelvo(${${name}})zelvo\"},\n")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettingsDefaults.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettingsDefaults.h @ONLY)
