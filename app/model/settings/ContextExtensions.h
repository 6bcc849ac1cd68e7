#pragma once

#include <QColor>
#include <QString>

namespace zelvo {

class AppSettingsNotifier;

// Day and night colours and placeholder images; "night" is the dark look.
namespace ContextExtensions {
QColor getBackgroundColor(const AppSettingsNotifier& settings);
QColor getTextColorDark(const AppSettingsNotifier& settings);
QColor getLoginCardColor(const AppSettingsNotifier& settings);
QColor getCardColor(const AppSettingsNotifier& settings);
QColor getTextColorLight(const AppSettingsNotifier& settings);
QColor getMenuItemTextColor(const AppSettingsNotifier& settings);
QColor getMenuItemCardColor(const AppSettingsNotifier& settings);
// Resource paths of the images shown in place of a missing cover or photo.
QString getImageAudios(const AppSettingsNotifier& settings);
QString getImageBooks(const AppSettingsNotifier& settings);
QString getImageAuthors(const AppSettingsNotifier& settings);
} // namespace ContextExtensions

} // namespace zelvo
