/*
 * Builds the deletion question as a rounded card that OverlayDialog shows centred over a page
 * behind a dimming barrier. openOn is the only way in, since the constructor is private. The
 * constructor lays out the title and the two text buttons and wires both to close the enclosing
 * overlay, the "yes" one only after running the caller's callback. sizeHint and paintEvent give
 * the card its fixed width and its drawn background.
 */
#include "DeleteProfileQuestion.h"

#include "CompactPainting.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {
namespace {

// Black at alpha 110 of 255, so the page behind stays visible but dimmed.
const QColor barrier(0, 0, 0, 110);

// Each answer button uses its text id both as its translated label and as its object name, so the
// two buttons differ only by key, e.g. "profile.no" and "profile.yes".
QPushButton* textButton(const char* key, QWidget* parent) {
    auto* button = new QPushButton(qtTrId(key), parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(CompactPainting::font(15, 600));
    button->setMinimumSize(64, 40);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #00A651;"
                       " background: transparent; padding: 0 12px; }"
                       "QPushButton:focus, QPushButton:hover {"
                       " background: rgba(0, 166, 81, 40); border-radius: 4px; }"));
    return button;
}

} // namespace

OverlayDialog* DeleteProfileQuestion::openOn(QWidget* host, std::function<void()> confirmed) {
    return OverlayDialog::openOn(host, new DeleteProfileQuestion(std::move(confirmed)),
                                 &OverlayDialog::centred, barrier);
}

DeleteProfileQuestion::DeleteProfileQuestion(std::function<void()> confirmed)
    : no_(textButton("profile.no", this)), yes_(textButton("profile.yes", this)) {
    setObjectName(QStringLiteral("deleteProfileQuestion"));
    const QString title = qtTrId("profile.doyouwantdelete");
    setAccessibleName(title);
    setFixedWidth(cardWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 16, 12);
    column->setSpacing(20);
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setFont(CompactPainting::font(18, 600));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(Look::current().textDark)));
    column->addWidget(heading);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(no_);
    buttons->addWidget(yes_);
    column->addLayout(buttons);
    // The safe answer is the one Return presses at first.
    no_->setDefault(true);
    connect(no_, &QPushButton::clicked, this, [this] { OverlayDialog::closeEnclosing(this); });
    // The callback is moved into the slot and runs before the close, so whatever it starts happens
    // while the question is still open.
    connect(yes_, &QPushButton::clicked, this, [this, confirmed = std::move(confirmed)] {
        confirmed();
        OverlayDialog::closeEnclosing(this);
    });
}

QSize DeleteProfileQuestion::sizeHint() const {
    // The wrapped title decides the height. With a height-for-width layout, the height is measured
    // at cardWidth; otherwise the default hint's height is kept.
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(cardWidth)
                                                     : QWidget::sizeHint().height();
    return {cardWidth, height};
}

void DeleteProfileQuestion::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(card, Look::current().card);
}

} // namespace zelvo
