/*
 * Builds a section header with a wrapping title label and a flat "all" link that calls onShowAll.
 * Its texts are set again on every language change and the title colour on every look change, so
 * the titleKey pointer must stay valid for the widget's whole life.
 */
#include "MyListTitleBar.h"

#include "CompactPainting.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zelvo {

MyListTitleBar::MyListTitleBar(const char* titleKey, std::function<void()> onShowAll,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("myListTitleBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 8, 4);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(CompactPainting::font(16, 500));
    // A long title wraps rather than pushing the link out of a phone's width.
    title_->setWordWrap(true);
    link_ = new QPushButton(this);
    link_->setFlat(true);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setFont(CompactPainting::font(16, 500));
    link_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }"
                                        "QPushButton:focus { text-decoration: underline; }")
                             .arg(cssColor(Colors::primaryColor)));
    layout->addWidget(title_, 1);
    layout->addWidget(link_);
    // The callback is moved into the slot, so the bar keeps its own copy.
    connect(link_, &QPushButton::clicked, this,
            [onShowAll = std::move(onShowAll)] { onShowAll(); });
    followLanguage(this, [this, titleKey] {
        title_->setText(qtTrId(titleKey));
        link_->setText(qtTrId("shop.all"));
        // The link's accessible name joins "all" with the section title, so a screen reader can
        // tell one section's link from another's.
        link_->setAccessibleName(qtTrId("shop.all") + QStringLiteral(": ") + title_->text());
    });
    followLook(this, [this] {
        title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(Look::current().textDark)));
    });
}

} // namespace zelvo
