#pragma once

class QWidget;

namespace zelvo {

class AppSettingsNotifier;
class ProviderSort;

// The sheet that chooses a list order (newest, name, price): it sets the order of `provider`
// when given, otherwise the app-wide order of `settingsNotifier`, then closes; with neither it
// only closes.
void sortBottomSheet(QWidget* context, ProviderSort* provider,
                     AppSettingsNotifier* settingsNotifier);

} // namespace zelvo
