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
    QObject::connect(&AppSettingsNotifier::instance(), &AppSettingsNotifier::lookChanged, receiver,
                     [reapply = std::move(reapply)] { reapply(); });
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
