/*
 * Builds the sort button: the text with a tinted chevron on its right, restyled on every look
 * change. A click opens the sort popup at the button's box in window coordinates and passes the
 * order the button was created with.
 */
#include "SortDropdownButton.h"

#include "SortDropdownDialog.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

namespace zelvo {

SortDropdownButton::SortDropdownButton(Sort current, SelectAction onSelect, QWidget* parent)
    : QPushButton(qtTrId("book.sort"), parent), current_(current), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("sortButton"));
    setFixedSize(boxSize);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(qtTrId("book.sort"));
    setLayoutDirection(Qt::RightToLeft); // the chevron after the text
    setIconSize(QSize(20, 20));
    followLook(this, [this] {
        const Look look = Look::current();
        setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/chevron-down.svg"),
                                       QSize(20, 20), look.textDark));
        setStyleSheet(
            QStringLiteral("#sortButton { background: transparent; color: %1;"
                           " border: 1px solid %2; border-radius: 6px; font-size: 18px; }")
                .arg(cssColor(look.textDark), cssColor(Colors::borderColor)));
    });
    connect(this, &QPushButton::clicked, this, [this] {
        // The box is mapped to the top-level window because the dialog places its popup in window
        // coordinates. current_ is the order given at construction and is not updated here.
        const QRect box(mapTo(window(), QPoint(0, 0)), size());
        SortDropdownDialog::show(this, current_, onSelect_, box);
    });
}

} // namespace zelvo
