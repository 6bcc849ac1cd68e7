/*
 * Lays out a page title: an optional back icon button and a bold plain-text label. Both are
 * restyled from the current look. The back button's texts follow language change events.
 */
#include "TitleText.h"

#include "IconButton.h"
#include "Look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zelvo {

TitleText::TitleText(const QString& text, QMargins spacing, std::function<void()> back,
                     QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing);
    row->setSpacing(12);
    // Without a back callback, backButton_ stays null, and applyLook and changeEvent check for
    // that.
    if (back) {
        backButton_ = new IconButton("common.back", 28, this);
        backButton_->setObjectName(QStringLiteral("backButton"));
        connect(backButton_, &QToolButton::clicked, this, [back] { back(); });
        row->addWidget(backButton_);
    }
    label_->setObjectName(QStringLiteral("titleText"));
    // Plain text shows a title containing markup literally.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(text);
    row->addWidget(label_, 1);
    followLook(this, [this] { applyLook(Look::current()); });
}

void TitleText::applyLook(const Look& look) {
    if (backButton_)
        backButton_->showIcon(QStringLiteral("assets/images/arrow-left.svg"), look.textDark);
    label_->setStyleSheet(QStringLiteral("#titleText { color: %1; font-size: %2px;"
                                         " font-weight: bold; }")
                              .arg(cssColor(look.textDark))
                              .arg(pixelSize_));
}

// Restyles at once, so the new size shows without waiting for a look change.
void TitleText::setPixelSize(int pixels) {
    pixelSize_ = pixels;
    applyLook(Look::current());
}

void TitleText::changeEvent(QEvent* event) {
    // Refreshes the back button's tooltip and accessible name from the key when the interface
    // language changes.
    if (event->type() == QEvent::LanguageChange && backButton_) {
        backButton_->setToolTip(qtTrId("common.back"));
        backButton_->setAccessibleName(qtTrId("common.back"));
    }
    QWidget::changeEvent(event);
}

} // namespace zelvo
