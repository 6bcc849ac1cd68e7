#include "Look.h"

#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/ContextExtensions.h"

namespace zelvo {

Look Look::current() {
    const AppSettingsNotifier& settings = AppSettingsNotifier::instance();
    using namespace ContextExtensions;
    return {settings.isDark(),
            getLoginCardColor(settings),
            getCardColor(settings),
            getBackgroundColor(settings),
            getTextColorDark(settings),
            getMenuItemTextColor(settings),
            getMenuItemCardColor(settings)};
}

void followLook(QObject* receiver, std::function<void()> reapply) {
    reapply();
    AppSettingsNotifier* settings = &AppSettingsNotifier::instance();
    // The notifier also tells of a new list order, which leaves every colour as it is.
    QObject::connect(
        settings, &AppSettingsNotifier::changed, receiver,
        [settings, reapply = std::move(reapply), shownDark = settings->isDark()]() mutable {
            if (settings->isDark() == shownDark)
                return;
            shownDark = settings->isDark();
            reapply();
        });
}

QString cssColor(const QColor& color) {
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace zelvo
