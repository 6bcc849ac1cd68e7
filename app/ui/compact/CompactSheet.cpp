/*
 * Builds the content of a bottom sheet as a column of full-width rows, then hands itself to
 * BottomSheet. It is shown either over a context's window or over one host widget. The accessible
 * name given at construction is also passed to BottomSheet as the sheet's title.
 */
#include "CompactSheet.h"

#include "CompactPainting.h"
#include "kit/BottomSheet.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

// Created without a parent; openOver or openOn hands the widget to the kit's sheet.
CompactSheet::CompactSheet(const QString& accessibleTitle) {
    setObjectName(QStringLiteral("compactSheet"));
    setAccessibleName(accessibleTitle);
    rows_ = new QVBoxLayout(this);
    // 16 px above and below the column and no spacing, so the hover backgrounds of neighbouring
    // rows touch.
    rows_->setContentsMargins(0, 16, 0, 16);
    rows_->setSpacing(0);
}

QPushButton* CompactSheet::addRow(const QString& text, std::function<void()> tapped) {
    auto* row = new QPushButton(text, this);
    row->setObjectName(QStringLiteral("sheetRow"));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(52);
    row->setFont(CompactPainting::font(16, 500));
    const Look look = Look::current();
    // The look is read once, when the row is made, so the row keeps these colours through a later
    // look change.
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 24px;"
                                      " border: none; color: %1; background: transparent; }"
                                      "QPushButton:focus, QPushButton:hover { background: %2; }")
                           .arg(cssColor(look.textDark), cssColor(look.menuItemCard)));
    // tapped is moved into the slot and must hold a callable, since calling an empty std::function
    // throws.
    connect(row, &QPushButton::clicked, this, [tapped = std::move(tapped)] { tapped(); });
    rows_->addWidget(row);
    return row;
}

void CompactSheet::addWidget(QWidget* widget) {
    // Reparenting makes the added widget go with the sheet.
    widget->setParent(this);
    rows_->addWidget(widget);
}

OverlayDialog* CompactSheet::openOver(QWidget* context) {
    return BottomSheet::open(context, this, accessibleName());
}

OverlayDialog* CompactSheet::openOn(QWidget* host) {
    return BottomSheet::openOn(host, this, accessibleName());
}

} // namespace zelvo
