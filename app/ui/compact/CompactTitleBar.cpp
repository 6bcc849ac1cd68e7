/*
 * A fixed-height bar holding a back button and a plain-text title. The back button pops the page
 * holding the bar through NavigationExtensions::pop. On each look change, applyLook recolours the
 * arrow and the title, and paintEvent fills the card colour and a bottom line.
 */
#include "CompactTitleBar.h"

#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zelvo {

CompactTitleBar::CompactTitleBar(const QString& title, QWidget* parent)
    : QWidget(parent), back_(new IconButton("common.back", 24, this)), title_(new QLabel(this)) {
    setObjectName(QStringLiteral("compactTitleBar"));
    setFixedHeight(barHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 16, 0);
    row->setSpacing(8);
    // Plain text shows titles with markup literally. The Ignored horizontal policy lets a long
    // title be clipped instead of widening the bar.
    title_->setTextFormat(Qt::PlainText);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(back_);
    row->addWidget(title_, 1);
    connect(back_, &QToolButton::clicked, this, [this] { NavigationExtensions::pop(this); });
    // setTitle also sets the accessible name and tooltip, so a clipped title can still be read in
    // full.
    setTitle(title);
    followLook(this, [this] { applyLook(); });
}

void CompactTitleBar::setTitle(const QString& title) {
    title_->setText(title);
    title_->setAccessibleName(title);
    title_->setToolTip(title);
}

void CompactTitleBar::applyLook() {
    const Look look = Look::current();
    // The static_cast relies on back_ having been built as an IconButton in the initialiser list.
    static_cast<IconButton*>(back_)->showIcon(QStringLiteral("assets/icons/arrow-left.svg"),
                                              look.textDark);
    title_->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: %1;")
                              .arg(cssColor(look.textDark)));
    update();
}

void CompactTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Look look = Look::current();
    painter.fillRect(rect(), look.card);
    // A 1 px line on the bottom row; dark looks use a fixed grey instead of the border colour.
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     look.dark ? QColor(0x42, 0x42, 0x42) : Colors::borderColor);
}

} // namespace zelvo
