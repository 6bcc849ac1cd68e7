#include "MenuItem.h"

#include "AssetIcons.h"
#include "Look.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelvo {

MenuItem::MenuItem(const QString& label, const QString& iconAsset, std::function<void()> onTap,
                   bool selected, QWidget* trailing, QWidget* parent)
    : QPushButton(parent), selected_(selected), label_(label) {
    setObjectName(QStringLiteral("menuItem"));
    setFixedHeight(itemHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    const Look look = Look::current();
    const QColor fill = selected ? Colors::primaryColor : look.menuItemCard;
    const QColor content = selected ? QColor(Qt::white) : look.menuItemText;
    setStyleSheet(
        QStringLiteral("#menuItem { background: %1; border: none; border-radius: 6px; }"
                       "#menuItem:focus { border: 2px solid %3; }"
                       "#menuItemLabel { color: %2; font-size: 18px; }")
            .arg(cssColor(fill), cssColor(content),
                 cssColor(selected ? Colors::primaryColor.darker(140) : Colors::primaryColor)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(AssetIcons::tinted(iconAsset, QSize(20, 20), content));
    icon->setFixedSize(20, 20);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("menuItemLabel"));
    text->setTextFormat(Qt::PlainText);
    row->addWidget(icon);
    row->addWidget(text, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

} // namespace zelvo
