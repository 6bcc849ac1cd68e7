/*
 * Reads the application's appearance state into a Look value, keeps controls restyled as that
 * state changes, and turns colours into style sheet text. followLook runs a restyle at once and
 * then on each lookChanged signal from the shared settings notifier, with the receiver as the
 * connection's context so the connection ends with it. scrollBarStyle builds its rules from the
 * look's text colour through cssColor.
 */
#include "Look.h"

#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/ContextExtensions.h"

namespace zelvo {

Look Look::current() {
    const AppSettingsNotifier& settings = AppSettingsNotifier::instance();
    using namespace ContextExtensions;
    // Braced in the order of Look's fields after dark, so a new or moved field must take the same
    // place here.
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
    // Opaque colours take the short hex form; a translucent one keeps its alpha as QColor holds
    // it, 0 to 255, so alpha 90 is written as "rgba(r, g, b, 90)".
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace {
// The handle's thickness, which is also the bar's where nothing asks for more.
constexpr int handleThickness = 8;
} // namespace

QString scrollBarStyle(const Look& look) {
    return scrollBarStyle(look, handleThickness);
}

QString scrollBarStyle(const Look& look, int thickness) {
    QColor handle = look.textDark;
    // 90 of 255 fades the handle so that it reads only as a hint of the text colour.
    handle.setAlpha(90);
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: %2px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 4px; "
               "min-height: 32px; margin: 0 %3px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
               "QScrollBar:horizontal { background: transparent; height: %2px; margin: 0; }"
               "QScrollBar::handle:horizontal { background: %1; border-radius: 4px; "
               "min-width: 32px; margin: %3px 0; }"
               "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
               "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal "
               "{ background: none; }")
        .arg(cssColor(handle))
        .arg(thickness)
        .arg(qMax(0, thickness - handleThickness) / 2);
}

} // namespace zelvo
