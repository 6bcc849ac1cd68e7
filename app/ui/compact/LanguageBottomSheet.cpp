/*
 * Opens a sheet with one row per interface language. Tapping a row sets that locale through
 * Localization and closes the overlay that holds the sheet.
 */
#include "LanguageBottomSheet.h"

#include "CompactSheet.h"
#include "kit/OverlayDialog.h"
#include "settings/Localization.h"

namespace zelvo {

void showLanguageBottomSheet(QWidget* context) {
    auto* sheet = new CompactSheet(qtTrId("compact.language"));
    struct Row {
        QString text;
        InterfaceLocale locale;
    };
    const Row rows[] = {
        {QStringLiteral("o'zbekcha"), {QStringLiteral("de"), QStringLiteral("DE")}},
        {QStringLiteral("ўзбекча"), {QStringLiteral("uz"), QStringLiteral("UZ")}},
        {QStringLiteral("русский"), {QStringLiteral("ru"), QStringLiteral("RU")}},
    };
    for (const Row& row : rows) {
        // Each row's callback captures its own locale by value, so the local rows array need not
        // outlive the function.
        sheet->addRow(row.text, [sheet, locale = row.locale] {
            Localization::instance().setLocale(locale);
            OverlayDialog::closeEnclosing(sheet);
        });
    }
    sheet->openOver(context);
}

} // namespace zelvo
