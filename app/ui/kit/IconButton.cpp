#include "IconButton.h"

#include "AssetIcons.h"

namespace zelvo {

IconButton::IconButton(const char* nameKey, int iconSide, QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(iconSide, iconSide));
    setAccessibleName(qtTrId(nameKey));
    setToolTip(accessibleName());
}

void IconButton::showIcon(const QString& asset, const QColor& tint) {
    setIcon(AssetIcons::tintedIcon(asset, iconSize(), tint));
}

} // namespace zelvo
