/*
 * Builds the sort popup's three rows from a fixed table in which each row has a base order and a
 * reverse order. The rows are shown in a ChoicePopup placed under the sort button. choiceFor
 * decides what a tap on a row picks, and markerFor decides which icon the row shows.
 */
#include "SortDropdownDialog.h"

#include "kit/AssetIcons.h"
#include "kit/ChoicePopup.h"
#include "kit/Look.h"

#include <QTransform>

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
    // For example, with current updated the time row picks updatedA. With updatedA, or any order
    // from another row, it picks updated.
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
    const Look look = Look::current();
    const QPixmap upright =
        AssetIcons::tinted(QStringLiteral("assets/images/sort.svg"), QSize(20, 20), look.textDark);
    // The reverse marker is the same tinted icon turned 180 degrees.
    const QPixmap upsideDown = upright.transformed(QTransform().rotate(180));
    QList<ChoicePopup::Choice> choices;
    for (const Row& row : rows()) {
        const Marker marker = markerFor(row, current);
        const QIcon icon =
            marker == Marker::none ? QIcon() : QIcon(marker == Marker::base ? upright : upsideDown);
        // Every row stays a fresh choice: the row of the current order flips it.
        choices.append({qtTrId(row.labelKey),
                        [onSelect, choice = choiceFor(row, current)] {
                            if (onSelect)
                                onSelect(choice);
                        },
                        false, QString::fromLatin1(row.labelKey), icon});
    }
    auto* popup = new ChoicePopup(qtTrId("book.sort"), choices, {cardWidth, rowHeight, true});
    // The popup's proposed position is ignored. It is placed at the button's left edge, 10 pixels
    // below the box (bottom() + 1 is the first row under it), 170 pixels wide, keeping the height
    // the popup asked for.
    ChoicePopup::show(context, popup, [buttonBox](const QRect&, const QSize& size) {
        return QRect(QPoint(buttonBox.left(), buttonBox.bottom() + 1 + gapBelowButton),
                     QSize(cardWidth, size.height()));
    });
}

} // namespace zelvo
