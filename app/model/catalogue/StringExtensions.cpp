#include "StringExtensions.h"

#include "settings/Localization.h"
#include "text/Translate.h"

namespace zelvo {

bool StringExtensions::isLatinInterface() {
    return Localization::instance().currentLocale().languageCode == QLatin1String("de");
}

QString StringExtensions::maybeLatin(const std::optional<QString>& text, bool isrus) {
    if (!text)
        return {};
    if (isrus || !isLatinInterface())
        return *text;
    return Translate::toLatin(*text);
}

QString StringExtensions::getAudioName(const QString& url) {
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

QString StringExtensions::getPaySys(const std::optional<QString>& letter) {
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

} // namespace zelvo
