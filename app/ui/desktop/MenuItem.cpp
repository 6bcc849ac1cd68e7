/*
 * A left-column button: an icon, a plain-text label and an optional trailing widget in one row; a
 * click runs the given callback. Colours and the tinted icon are set only in applyLook, which runs
 * on look changes through followLook and on a change of selection.
 */
#include "MenuItem.h"

#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelvo {

MenuItem::MenuItem(const QString& label, const QString& iconAsset, std::function<void()> onTap,
                   bool selected, QWidget* trailing, QWidget* parent)
    : QPushButton(parent), selected_(selected), label_(label), iconAsset_(iconAsset),
      icon_(new QLabel(this)), text_(new QLabel(label, this)) {
    setObjectName(QStringLiteral("menuItem"));
    setFixedHeight(itemHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(12);
    icon_->setFixedSize(20, 20);
    text_->setObjectName(QStringLiteral("menuItemLabel"));
    text_->setTextFormat(Qt::PlainText);
    row->addWidget(icon_);
    row->addWidget(text_, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    // The callback is moved into the slot; an empty function makes the click do nothing.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    // applyLook is the only place that sets the style sheet and the icon.
    followLook(this, [this] { applyLook(); });
}

void MenuItem::setSelected(bool selected) {
    // Setting the same selection again skips the restyle.
    if (selected == selected_)
        return;
    selected_ = selected;
    applyLook();
}

// The accessible name is kept equal to the shown label.
void MenuItem::setLabel(const QString& label) {
    label_ = label;
    text_->setText(label);
    setAccessibleName(label);
}

void MenuItem::applyLook() {
    const Look look = Look::current();
    // Selected: accent fill with white text and icon; otherwise the look's menu colours.
    const QColor fill = selected_ ? Colors::primaryColor : look.menuItemCard;
    const QColor content = selected_ ? QColor(Qt::white) : look.menuItemText;
    setStyleSheet(
        QStringLiteral("#menuItem { background: %1; border: none; border-radius: 6px; }"
                       "#menuItem:focus { border: 2px solid %3; }"
                       "#menuItemLabel { color: %2; font-size: 18px; }")
            .arg(cssColor(fill), cssColor(content),
                 cssColor(selected_ ? Colors::primaryColor.darker(140) : Colors::primaryColor)));
    // The icon is tinted with the text colour, so both change together.
    icon_->setPixmap(AssetIcons::tinted(iconAsset_, QSize(20, 20), content));
}

} // namespace zelvo
