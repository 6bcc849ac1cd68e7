/*
 * Builds the card that lists the titles bought in one order and lays it over the window through
 * OverlayDialog. The constructor stacks a bold heading with the order number over a scroll area of
 * rows, one per title. Each row holds the title's number, a title cut to two lines and its price.
 * showPaymentsOrderDialog builds the card and supplies the placement rule, so the card is sized
 * and centred again each time the window changes size.
 */
#include "PaymentsOrderDialog.h"

#include "Look.h"
#include "OverlayDialog.h"
#include "catalogue/CatalogueText.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>

namespace zelvo {

namespace {

QLabel* orderLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A title of at most two lines: longer text is cut with an ellipsis.
QLabel* twoLineTitle(const QString& text, int width, QWidget* parent) {
    auto* label = orderLabel(QString(), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(label->font());
    // The box is exactly two line spacings tall, so any text that needs a third line fails the
    // height test below.
    const QRect twoLines(0, 0, width, 2 * metrics.lineSpacing());
    QString shown = text;
    // Each pass drops the last two characters and appends an ellipsis. After the first pass one of
    // those two is the previous ellipsis, so the text loses one character per pass until it fits.
    // Text that already fits is left as it is.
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
    // The id is formatted with no decimals, so 42.0 shows as "42". An absent id leaves the number
    // column empty.
    const QString number = media.mediaId ? QString::number(*media.mediaId, 'f', 0) : QString();
    layout->addWidget(orderLabel(number, row));
    layout->addWidget(twoLineTitle(CatalogueText::title(media), 220, row), 1);
    // A missing price still gives a space and the sum label.
    layout->addWidget(
        orderLabel(media.price.value_or(QString()) + u' ' + qtTrId("btsheet.sum"), row));
    return row;
}

QFrame* titleDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("titleDivider"));
    line->setFixedHeight(1);
    return line;
}

} // namespace

PaymentsOrderDialog::PaymentsOrderDialog(const std::optional<PaymentsOrder>& order,
                                         QWidget* context, Shape shape) {
    setObjectName(QStringLiteral("paymentsOrderDialog"));
    setMaximumWidth(dialogWidth);
    const Look look = Look::current();
    // Every rule is scoped by object name, so the styles reach only this card and its rows. The
    // divider colour follows the dark or light look.
    setStyleSheet(
        QStringLiteral("#paymentsOrderDialog { background: %1; border-radius: 10px; }"
                       "#paymentsOrderDialog QLabel { color: %2; font-size: 15px; }"
                       "#paymentsOrderDialog #titleDivider { background: %3; border: none; }"
                       "#orderRows, #orderRowsView { background: transparent; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark),
                 cssColor(look.dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0))));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* heading =
        orderLabel(shape.headingLabel + QStringLiteral(": ") + orderNumber(order), this);
    heading->setObjectName(QStringLiteral("orderHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
    // OverlayDialog presents the card to screen readers under this name, so it reads the same as
    // the visible heading.
    setAccessibleName(heading->text());
    column->addWidget(heading);
    column->addSpacing(10);

    // The rows get no parent here; setWidget below reparents them into the scroll area.
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("orderRows"));
    auto* rowColumn = new QVBoxLayout(rows_);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    // No order, or an order without media, gives no rows.
    const QList<Media> bought = order && order->media ? *order->media : QList<Media>();
    for (qsizetype index = 0; index < bought.size(); ++index) {
        // Dividers go only between rows, never before the first, each with 8 pixels above and
        // below.
        if (index > 0 && shape.dividers) {
            rowColumn->addSpacing(8);
            rowColumn->addWidget(titleDivider(rows_));
            rowColumn->addSpacing(8);
        }
        QWidget* row = mediaRow(bought.at(index), rows_);
        if (shape.rowHeight > 0)
            row->setFixedHeight(shape.rowHeight);
        rowColumn->addWidget(row);
    }
    // An empty order still keeps one row's height of blank space when rows have a fixed height.
    if (bought.isEmpty() && shape.rowHeight > 0)
        rowColumn->addSpacing(shape.rowHeight);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("orderRowsView"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setWidget(rows_);
    // As tall as its rows while the window has room; past that the rows scroll.
    scroller->setMinimumHeight(qMin(rows_->sizeHint().height(), 2 * 40));
    scroller->setMaximumHeight(rows_->sizeHint().height());
    column->addWidget(scroller, 1);
    Q_UNUSED(context);
}

QString PaymentsOrderDialog::orderNumber(const std::optional<PaymentsOrder>& order) {
    if (!order || !order->orderId)
        return {};
    // For example, 12345.0 becomes "12345".
    return QString::number(*order->orderId, 'f', 0);
}

int PaymentsOrderDialog::rowsHeight() const {
    // This is the rows' full preferred height, not the shorter height the scroll view may show.
    return rows_->sizeHint().height();
}

PaymentsOrderDialog* showPaymentsOrderDialog(QWidget* context,
                                             const std::optional<PaymentsOrder>& order,
                                             PaymentsOrderDialog::Shape shape) {
    auto* dialog = new PaymentsOrderDialog(order, context, std::move(shape));
    // The rule ignores the given content size and measures the card itself. For a window 360 wide,
    // the width is min(400, 360 - 40) = 320. The height is heightForWidth at that width when
    // positive, else the size hint, capped at the window height minus 40.
    OverlayDialog::open(
        context, dialog,
        [dialog](const QRect& area, const QSize&) {
            const int width = qMin(PaymentsOrderDialog::dialogWidth,
                                   area.width() - 2 * PaymentsOrderDialog::windowMargin);
            const int height =
                qMin(dialog->heightForWidth(width) > 0 ? dialog->heightForWidth(width)
                                                       : dialog->sizeHint().height(),
                     area.height() - 2 * PaymentsOrderDialog::windowMargin);
            return OverlayDialog::centred(area, QSize(width, height));
        },
        QColor(0, 0, 0, 90));
    return dialog;
}

} // namespace zelvo
