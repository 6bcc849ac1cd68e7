#include "SortDropdownDialog.h"

#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"

#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

namespace zelvo {

const std::array<SortDropdownDialog::Row, 3>& SortDropdownDialog::rows() {
    static const std::array<Row, 3> all{{
        {"sort.time", Sort::updated, Sort::updatedA},
        {"sort.name", Sort::named, Sort::namedA},
        {"sort.priced", Sort::priced, Sort::pricedA},
    }};
    return all;
}

Sort SortDropdownDialog::choiceFor(const Row& row, Sort current) {
    return current == row.base ? row.reverse : row.base;
}

SortDropdownDialog::Marker SortDropdownDialog::markerFor(const Row& row, Sort current) {
    if (current == row.base)
        return Marker::base;
    if (current == row.reverse)
        return Marker::reverse;
    return Marker::none;
}

void SortDropdownDialog::show(QWidget* context, Sort current, SelectAction onSelect,
                              const QRect& buttonBox) {
    auto* card = new SortDropdownDialog(context, current, std::move(onSelect));
    OverlayDialog::open(context, card, [buttonBox](const QRect&, const QSize& size) {
        return QRect(QPoint(buttonBox.left(), buttonBox.bottom() + 1 + gapBelowButton),
                     QSize(cardWidth, size.height()));
    });
}

SortDropdownDialog::SortDropdownDialog(QWidget* context, Sort current, SelectAction onSelect) {
    setObjectName(QStringLiteral("sortDialog"));
    setAccessibleName(qtTrId("book.sort"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    setStyleSheet(
        QStringLiteral("#sortDialog { background: %1; border-radius: 6px;"
                       " border: 1px solid rgba(0, 0, 0, 30); }"
                       "QPushButton { color: %2; font-size: 16px; border: none;"
                       " text-align: left; padding: 0 12px; }"
                       "QPushButton:hover, QPushButton:focus { background: %3; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(look.menuItemCard)));
    const QPixmap upright =
        AssetIcons::tinted(QStringLiteral("assets/images/sort.svg"), QSize(20, 20), look.textDark);
    const QPixmap upsideDown = upright.transformed(QTransform().rotate(180));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Row& row : rows()) {
        auto* button = new QPushButton(qtTrId(row.labelKey), this);
        button->setObjectName(QString::fromLatin1(row.labelKey));
        button->setFixedHeight(rowHeight);
        button->setCursor(Qt::PointingHandCursor);
        button->setLayoutDirection(Qt::RightToLeft); // the marker at the right end
        button->setIconSize(QSize(20, 20));
        const Marker marker = markerFor(row, current);
        if (marker != Marker::none)
            button->setIcon(QIcon(marker == Marker::base ? upright : upsideDown));
        button->setProperty("marker", int(marker));
        const Sort choice = choiceFor(row, current);
        connect(button, &QPushButton::clicked, this, [this, onSelect, choice] {
            if (onSelect)
                onSelect(choice);
            OverlayDialog::closeEnclosing(this);
        });
        column->addWidget(button);
    }
}

} // namespace zelvo
