/*
 * Opens a sheet with three sort rows. Each row applies its order to the given list holder, or to
 * the app-wide setting when no holder was passed, and then closes the sheet.
 */
#include "SortBottomSheet.h"

#include "CompactSheet.h"
#include "catalogue/ProviderSort.h"
#include "kit/OverlayDialog.h"
#include "settings/AppSettingsNotifier.h"

#include <QPointer>

namespace zelvo {

void sortBottomSheet(QWidget* context, ProviderSort* provider,
                     AppSettingsNotifier* settingsNotifier) {
    auto* sheet = new CompactSheet(qtTrId("book.sort"));
    const QPointer<ProviderSort> list(provider);
    const QPointer<AppSettingsNotifier> appWide(settingsNotifier);
    // This is recorded when the sheet opens. If a holder was passed but has since been destroyed,
    // a row only closes the sheet and does not fall back to the app-wide setting.
    const bool hasProvider = provider != nullptr;
    struct Row {
        const char* key;
        Sort sort;
    };
    for (const Row& row : {Row{"sort.time", Sort::updated}, Row{"sort.name", Sort::named},
                           Row{"sort.priced", Sort::priced}}) {
        sheet->addRow(qtTrId(row.key), [sheet, list, appWide, hasProvider, sort = row.sort] {
            if (hasProvider && list)
                list->sortItems(sort);
            else if (!hasProvider && appWide)
                appWide->saveSort(sort);
            OverlayDialog::closeEnclosing(sheet);
        });
    }
    sheet->openOver(context);
}

} // namespace zelvo
