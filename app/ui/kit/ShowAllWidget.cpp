/*
 * Builds the show-all link as a flat button with a tinted chevron, placed at the right end of its
 * row by a leading stretch. Its text and accessible name come from translation keys, set inside
 * the callback handed to followLanguage. A tap calls the given callback when there is one.
 */
#include "ShowAllWidget.h"

#include "AssetIcons.h"
#include "FollowLanguage.h"
#include "Look.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zelvo {

ShowAllWidget::ShowAllWidget(std::function<void()> onTap, const char* listNameKey, QWidget* parent)
    : QWidget(parent), link_(new QPushButton(this)) {
    link_->setObjectName(QStringLiteral("showAllLink"));
    link_->setCursor(Qt::PointingHandCursor);
    // The lambda captures the key pointer, not the text it points to, so listNameKey must live as
    // long as the widget does (a string literal does).
    followLanguage(link_, [link = link_, listNameKey] {
        link->setText(qtTrId("shop.all"));
        link->setAccessibleName(qtTrId("shop.all") + QStringLiteral(": ") + qtTrId(listNameKey));
    });
    // Right-to-left direction draws the icon after the text.
    link_->setLayoutDirection(Qt::RightToLeft); // the chevron after the text
    link_->setIconSize(QSize(20, 20));
    link_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/chevron-right.svg"),
                                          QSize(20, 20), Colors::primaryColor));
    link_->setStyleSheet(QStringLiteral("#showAllLink { color: %1; font-size: 18px;"
                                        " border: none; background: transparent; }")
                             .arg(cssColor(Colors::primaryColor)));
    // An empty onTap is allowed, and the click then does nothing.
    connect(link_, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 22, 0);
    row->addStretch(1);
    row->addWidget(link_);
}

} // namespace zelvo
