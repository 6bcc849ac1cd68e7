/*
 * Small text helpers for the catalogue: script choice for catalogue text, file names from chapter
 * addresses, payment-system names and error texts from server codes. isLatinInterface reads the
 * current locale on every call, so maybeLatin follows a language switch at once.
 */
#include "StringExtensions.h"

#include "settings/Localization.h"
#include "text/Translate.h"

#include <QHash>

namespace zelvo {

bool StringExtensions::isLatinInterface() {
    return Localization::instance().currentLocale().languageCode == QLatin1String("de");
}

QString StringExtensions::maybeLatin(const std::optional<QString>& text, bool isrus) {
    if (!text)
        return {};
    // isrus takes precedence: such text comes back as stored even in the Latin interface.
    if (isrus || !isLatinInterface())
        return *text;
    return Translate::toLatin(*text);
}

QString StringExtensions::getAudioName(const QString& url) {
    // lastIndexOf gives -1 without a slash, so mid starts at 0; for example "a/b/c.mp3" gives
    // "c.mp3", and a trailing slash gives empty text.
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

QString StringExtensions::getPaySys(const std::optional<QString>& letter) {
    // An absent code becomes empty text, which matches no letter and so gets the default name.
    const QString code = letter.value_or(QString());
    if (code == QLatin1String("j"))
        return QStringLiteral("Payme");
    if (code == QLatin1String("c"))
        return QStringLiteral("Click");
    if (code == QLatin1String("u"))
        return QStringLiteral("Upay");
    if (code == QLatin1String("n"))
        return QStringLiteral("Visa card");
    if (code == QLatin1String("y"))
        return QStringLiteral("Paynet");
    return QStringLiteral("Market");
}

// The table is a function-local static, built once on the first call.
QString StringExtensions::getErrorMessage(const QString& codeOrName) {
    // The translation key of every code and name the server sends; "" for those that show
    // nothing. "deviceLimit" is handled apart because it is not translated.
    static const QHash<QString, const char*> keys{
        {QStringLiteral("7001"), "toast.wrong_user"},
        {QStringLiteral("7002"), "toast.wrong_user"},
        {QStringLiteral("userNotFound"), "toast.wrong_user"},
        {QStringLiteral("7003"), "toast.wrong_confirmation_code"},
        {QStringLiteral("invalidConfirmCode"), "toast.wrong_confirmation_code"},
        {QStringLiteral("7005"), "toast.unauthorized"},
        {QStringLiteral("7006"), "toast.unauthorized"},
        {QStringLiteral("incorrectUsernameOrPassword"), "toast.unauthorized"},
        {QStringLiteral("7007"), "toast.user_exists"},
        {QStringLiteral("userAlreadyExists"), "toast.user_exists"},
        {QStringLiteral("7009"), "toast.badRequest"},
        {QStringLiteral("badRequest"), "toast.badRequest"},
        {QStringLiteral("7010"), "toast.serverError"},
        {QStringLiteral("serverError"), "toast.serverError"},
        {QStringLiteral("7011"), "toast.tooManyRequest"},
        {QStringLiteral("tooManyRequest"), "toast.tooManyRequest"},
        {QStringLiteral("7012"), ""},
        {QStringLiteral("7018"), ""},
        {QStringLiteral("7013"), "incorrectPassword"},
        {QStringLiteral("incorrectPassword"), "incorrectPassword"},
        {QStringLiteral("7014"), "toast.mediaNotFound"},
        {QStringLiteral("7015"), "toast.mediaNotFound"},
        {QStringLiteral("mediaNotFound"), "toast.mediaNotFound"},
        {QStringLiteral("7016"), "toast.deviceNotFound"},
        {QStringLiteral("deviceNotFound"), "toast.deviceNotFound"},
        {QStringLiteral("tempUserNotFound"), "toast.tempUserNotFound"},
        {QStringLiteral("emptyField"), "toast.emptyField"},
        {QStringLiteral("invalidUsername"), "toast.invalidUsername"},
        {QStringLiteral("userMediaExists"), "toast.userMediaExists"},
    };
    // These two are checked before the table and return the literal key without translation.
    if (codeOrName == QLatin1String("7008") || codeOrName == QLatin1String("deviceLimit"))
        return QStringLiteral("deviceLimit");
    const auto found = keys.constFind(codeOrName);
    // A text not in the table is passed to qtTrId as its own id.
    if (found == keys.constEnd())
        return qtTrId(codeOrName.toUtf8().constData());
    // A table value is a const char*; an empty one, found by its first byte, gives empty text
    // instead of a translation.
    return **found == '\0' ? QString() : qtTrId(*found);
}

} // namespace zelvo
