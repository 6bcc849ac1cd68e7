/*
 * Shows a centred failure text and a retry button, centred between two equal stretches.
 * `changeEvent` sets both texts again when the language changes.
 */
#include "ListLoadFailed.h"

#include "kit/CentredText.h"
#include "kit/MyOutlinedButton.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

ListLoadFailed::ListLoadFailed(std::function<void()> retry, QWidget* parent)
    : QWidget(parent), text_(centredText(qtTrId("list.load_failed"), 18, this)),
      retryButton_(
          new MyOutlinedButton(qtTrId("common.retry"), QString(), false, std::move(retry), this)) {
    retryButton_->setObjectName(QStringLiteral("retryList"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(text_);
    // Centred, the button keeps its own width instead of filling the column.
    column->addWidget(retryButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ListLoadFailed::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        text_->setText(qtTrId("list.load_failed"));
        retryButton_->setText(qtTrId("common.retry"));
    }
    // The event is passed on, so the base class still handles every change.
    QWidget::changeEvent(event);
}

} // namespace zelvo
