/*
 * Resolves the day or night form of palette colours and placeholder images by reading the
 * notifier's isDark at call time. Nothing is cached, so callers must ask again after lookChanged
 * to follow a theme switch.
 */
#include "ContextExtensions.h"

#include "AppSettingsNotifier.h"
#include "Colors.h"

namespace zelvo::ContextExtensions {
namespace {

// An unloaded theme flag reads as not dark, so the day value is used until the flag loads.
QColor dayOrNight(const AppSettingsNotifier& settings, const QColor& day, const QColor& night) {
    return settings.isDark() ? night : day;
}

// Builds the resource path and appends "_night" to the base name in the dark look. For example,
// "no_photo_books" gives ":/assets/images/no_photo_books_night.png" when dark and
// ":/assets/images/no_photo_books.png" otherwise.
QString image(const AppSettingsNotifier& settings, const char* name) {
    const QString night = settings.isDark() ? QStringLiteral("_night") : QString();
    return QStringLiteral(":/assets/images/%1%2.png").arg(QLatin1String(name), night);
}

} // namespace

QColor getBackgroundColor(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::background, Colors::backgroundNight);
}
QColor getTextColorDark(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::textColorDark, Colors::textColorDarkNight);
}
QColor getLoginCardColor(const AppSettingsNotifier& settings) {
    // The login card is plain white by day but shares the card's night colour.
    return dayOrNight(settings, Qt::white, Colors::cardColorNight);
}
QColor getCardColor(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::cardColor, Colors::cardColorNight);
}
QColor getTextColorLight(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::textColorLight, Colors::textColorLightNight);
}
QColor getMenuItemTextColor(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::menuItemTextColor, Qt::white);
}
QColor getMenuItemCardColor(const AppSettingsNotifier& settings) {
    return dayOrNight(settings, Colors::menuItemColor, Colors::menuItemColorNight);
}
QString getImageAudios(const AppSettingsNotifier& settings) {
    return image(settings, "no_photo_audios");
}
QString getImageBooks(const AppSettingsNotifier& settings) {
    return image(settings, "no_photo_books");
}
QString getImageAuthors(const AppSettingsNotifier& settings) {
    return image(settings, "no_photo_autors");
}

} // namespace zelvo::ContextExtensions
