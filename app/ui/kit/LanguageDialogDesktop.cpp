/*
 * Builds one choice per supported interface locale, labelled with its full name and given the
 * object name `language_` plus the language code. Choosing a row sets that locale. The choices
 * open in a ChoicePopup titled by `toolbar.language`, with rows `cardWidth` wide and 40 high.
 */
#include "LanguageDialogDesktop.h"

#include "ChoicePopup.h"
#include "settings/LocaleExtension.h"
#include "settings/Localization.h"

namespace zelvo::LanguageDialogDesktop {

void show(QWidget* context) {
    QList<ChoicePopup::Choice> choices;
    for (const InterfaceLocale& locale : Localization::supportedLocales())
        choices.append({LocaleExtension::getLocaleNameFull(locale),
                        // Every widget follows the new language through QEvent::LanguageChange.
                        [locale] { Localization::instance().setLocale(locale); },
                        false, QStringLiteral("language_") + locale.languageCode});
    auto* popup = new ChoicePopup(qtTrId("toolbar.language"), choices, {cardWidth, 40});
    // The popup is placed inside the area by the `alignX`/`alignY` fractions.
    ChoicePopup::show(context, popup, [](const QRect& area, const QSize& size) {
        return alignedIn(area, size, alignX, alignY);
    });
}

} // namespace zelvo::LanguageDialogDesktop
