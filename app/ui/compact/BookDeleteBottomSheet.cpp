/*
 * Builds the delete sheet of a downloaded title: its title and author as wrapped plain labels over
 * one red trash row. Tapping the row disables every button on the sheet and starts a detached task
 * that awaits the removal, logs and shows a notice if the removal throws, and closes the sheet if
 * it still exists.
 */
#include "BookDeleteBottomSheet.h"

#include "CompactPainting.h"
#include "CompactSheet.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "catalogue/StringExtensions.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "lists/CatalogueLists.h"
#include "records/Items.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

namespace zelvo {

namespace {

Q_LOGGING_CATEGORY(logDelete, "zelvo.compact")

QCoro::Task<> removeThenClose(Items item, QPointer<QWidget> sheet) {
    try {
        auto removing = CatalogueLists::removeDownloaded(item);
        co_await std::move(removing);
    } catch (const std::exception& error) {
        // The id falls back to 0 in the log when the record has none.
        qCWarning(logDelete) << "Removing title" << item.id.value_or(0)
                             << "failed:" << error.what();
        showNotice(qtTrId("compact.delete_failed"));
    }
    // Reached after success and failure alike; the QPointer is null if the sheet was destroyed
    // while the removal ran.
    if (sheet)
        OverlayDialog::closeEnclosing(sheet);
}

QLabel* plainLabel(const QString& text, int pixels, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps a title containing markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(CompactPainting::font(pixels, weight));
    label->setContentsMargins(24, 4, 24, 4);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(Look::current().textDark)));
    return label;
}

} // namespace

void showBookDeleteBottomSheet(QWidget* context, const Items& item) {
    // Only a language of exactly "ru" counts as Russian for maybeLatin; any other value, empty
    // included, counts as not Russian.
    const bool russian = item.lang == QStringLiteral("ru");
    const QString title = StringExtensions::maybeLatin(item.title, russian);
    auto* sheet = new CompactSheet(title);
    sheet->addWidget(plainLabel(title, 16, 700, sheet));
    sheet->addWidget(
        plainLabel(StringExtensions::maybeLatin(item.author, russian), 12, 400, sheet));
    QPushButton* row = sheet->addRow(qtTrId("btsheet.delete"), [sheet, item] {
        // Disabling every button stops a second tap from starting a second removal while the first
        // is still running.
        for (auto* button : sheet->findChildren<QPushButton*>())
            button->setEnabled(false);
        startDetached(removeThenClose(item, sheet),
                      {logDelete(), QStringLiteral("Removing a downloaded title")});
    });
    row->setObjectName(QStringLiteral("deleteRow"));
    row->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/trash.svg"), QSize(22, 22),
                                        QColor(0xE5, 0x39, 0x35)));
    sheet->openOver(context);
}

} // namespace zelvo
