/*
 * Builds the card that lists the titles bought in one order and opens it as an overlay over the
 * context's window. The constructor styles the frame from the current look and puts the order
 * number on top. Below it comes one row per media item made by mediaRow, with a divider between
 * rows. Each row's middle cell is a title cut to two lines by twoLineTitle.
 * showPaymentsOrderDialog creates the dialog and hands it to OverlayDialog with a placement that
 * keeps the fixed width and limits the height to the area.
 */
#include "PaymentsOrderDialog.h"

#include "PaymentsItemDesktop.h"
#include "catalogue/CatalogueText.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>

namespace zelvo {

namespace {

// Plain text format makes titles, numbers or prices that contain markup characters show literally
// instead of being rendered as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A title of at most two lines: longer text is cut with an ellipsis.
QLabel* twoLineTitle(const QString& text, int width, QWidget* parent) {
    auto* label = plainLabel(QString(), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(label->font());
    const QRect twoLines(0, 0, width, 2 * metrics.lineSpacing());
    QString shown = text;
    // Each pass drops the last two characters and appends a fresh ellipsis, then measures again
    // with word wrap inside a box of the given width and two line heights. The first pass removes
    // two real characters and later passes remove the old ellipsis plus one character, so "abcdef"
    // becomes "abcd…" and then "abc…".
    while (!shown.isEmpty() &&
           metrics.boundingRect(twoLines, Qt::TextWordWrap, shown).height() > twoLines.height())
        shown = shown.left(shown.size() - 2) + QChar(0x2026);
    label->setText(shown);
    // A tool tip takes text that looks like HTML as HTML: the title is shown as plain text.
    label->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    return label;
}

QWidget* mediaRow(const Media& media, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The id is written with no decimals, and the cell stays empty when the media has no id.
    const QString number = media.mediaId ? QString::number(*media.mediaId, 'f', 0) : QString();
    layout->addWidget(plainLabel(number, row));
    // Stretch factor 1 lets the title take the spare width, while the number and the price keep
    // their natural widths; 220 is the width the two-line cut is measured against.
    layout->addWidget(twoLineTitle(CatalogueText::title(media), 220, row), 1);
    layout->addWidget(
        plainLabel(media.price.value_or(QString()) + u' ' + qtTrId("btsheet.sum"), row));
    return row;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("divider"));
    // The height is fixed at 1 so the HLine frame draws as a thin rule, coloured by the #divider
    // rule of the dialog's stylesheet.
    line->setFixedHeight(1);
    return line;
}

} // namespace

PaymentsOrderDialog::PaymentsOrderDialog(const std::optional<PaymentsOrder>& order,
                                         QWidget* context) {
    setObjectName(QStringLiteral("paymentsOrderDialog"));
    setFixedWidth(dialogWidth);
    const Look look = Look::current();
    // The rules are scoped by the dialog's object name, so they reach only this dialog's labels
    // and dividers; the divider colour follows whether the look is dark.
    setStyleSheet(
        QStringLiteral("#paymentsOrderDialog { background: %1; border-radius: 10px; }"
                       "#paymentsOrderDialog QLabel { color: %2; font-size: 15px; }"
                       "#paymentsOrderDialog #divider { background: %3; border: none; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark),
                 cssColor(look.dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0))));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* heading =
        plainLabel(QStringLiteral("ID: ") + PaymentsItemDesktop::orderNumber(order), this);
    heading->setObjectName(QStringLiteral("orderHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    // The accessible name equals the heading, which is just "ID: " when the order or its number is
    // absent.
    setAccessibleName(heading->text());
    column->addWidget(heading);
    column->addSpacing(10);
    // An absent order or an absent media list gives no rows, leaving only the heading.
    const QList<Media> bought = order && order->media ? *order->media : QList<Media>();
    for (qsizetype index = 0; index < bought.size(); ++index) {
        // Dividers go only between rows, so three items get two dividers, each with 8 px of space
        // above and below.
        if (index > 0) {
            column->addSpacing(8);
            column->addWidget(divider(this));
            column->addSpacing(8);
        }
        column->addWidget(mediaRow(bought.at(index), this));
    }
}

PaymentsOrderDialog* showPaymentsOrderDialog(QWidget* context,
                                             const std::optional<PaymentsOrder>& order) {
    auto* dialog = new PaymentsOrderDialog(order, context);
    OverlayDialog::open(
        context, dialog,
        [](const QRect& area, const QSize& size) {
            // The dialog keeps dialogWidth and its own height, but never exceeds the area height
            // minus 40, and is centred in the area.
            return OverlayDialog::centred(area, QSize(PaymentsOrderDialog::dialogWidth,
                                                      qMin(size.height(), area.height() - 40)));
        },
        QColor(0, 0, 0, 90));
    return dialog;
}

} // namespace zelvo
