/*
 * Builds the two-state filter button, whose colours follow the look. followLook restyles it now
 * and on each appearance change: accent fill with white content while selected, otherwise the
 * look's login card colour and menu text. The icon is tinted to match the text colour. The
 * selected state is fixed once the button is built.
 */
#include "MyOutlinedButton.h"

#include "AssetIcons.h"
#include "Look.h"
#include "settings/Colors.h"

namespace zelvo {

MyOutlinedButton::MyOutlinedButton(const QString& label, const QString& iconAsset, bool selected,
                                   std::function<void()> onTap, QWidget* parent)
    : QPushButton(label, parent), selected_(selected) {
    setObjectName(QStringLiteral("outlinedButton"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setCheckable(false);
    setIconSize(QSize(20, 20));
    // iconAsset is captured by value because the restyle runs again long after the constructor
    // returns.
    followLook(this, [this, iconAsset] {
        const Look look = Look::current();
        const QColor fill = selected_ ? Colors::primaryColor : look.loginCard;
        const QColor border = selected_ ? Colors::primaryColor : Colors::borderColor;
        const QColor content = selected_ ? QColor(Qt::white) : look.menuItemText;
        if (!iconAsset.isEmpty())
            setIcon(AssetIcons::tintedIcon(iconAsset, QSize(20, 20), content));
        setStyleSheet(QStringLiteral("#outlinedButton { background: %1; border: 1px solid %2;"
                                     " border-radius: 6px; color: %3; font-size: 18px;"
                                     " padding: 8px 16px; }")
                          .arg(cssColor(fill), cssColor(border), cssColor(content)));
    });
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

} // namespace zelvo
