/*
 * Builds one tappable profile row as a flat, left-aligned push button at least 52 high. Its text
 * comes from the text id through followLanguage, and its colours come from followLook.
 */
#include "MyProfileButton.h"

#include "CompactPainting.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"

#include <QPushButton>

namespace zelvo {

QPushButton* myProfileButton(std::function<void()> tapped, const char* textKey, QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("profileRow"));
    row->setCursor(Qt::PointingHandCursor);
    row->setFont(CompactPainting::font(16, 500));
    row->setMinimumHeight(52);
    // The callback is moved into a slot whose context is the row itself, so the connection goes
    // away together with the button.
    QObject::connect(row, &QPushButton::clicked, row, [tapped = std::move(tapped)] { tapped(); });
    followLanguage(row, [row, textKey] { row->setText(qtTrId(textKey)); });
    followLook(row, [row] {
        const Look look = Look::current();
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 16px;"
                                          " border: none; color: %1; background: %2; }"
                                          "QPushButton:focus { background: %3; }")
                               .arg(cssColor(look.textDark), cssColor(look.background),
                                    cssColor(look.menuItemCard)));
    });
    return row;
}

} // namespace zelvo
