/*
 * Shows a list model as a single non-wrapping left-to-right row of cards, painted by a delegate
 * the caller passes in and the strip adopts as its child. A left click or Return/Enter on a card
 * emits cardTapped with a copy of its title. On a look change the delegate is restyled if it is
 * one of the two known card kinds, and the cards are repainted.
 */
#include "TitleStrip.h"

#include "BookItem.h"
#include "BookItemVertical.h"
#include "catalogue/BookListModel.h"
#include "kit/ImageCache.h"
#include "kit/Look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace zelvo {

TitleStrip::TitleStrip(BookListModel* titles, QAbstractItemDelegate* cards, int height,
                       QWidget* parent)
    : QListView(parent), titles_(titles) {
    setObjectName(QStringLiteral("titleStrip"));
    setModel(titles);
    setItemDelegate(cards);
    // The strip becomes the delegate's parent, so the delegate is deleted with the strip.
    cards->setParent(this);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setSpacing(6);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(40);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(height);
    // The 10-pixel side margins keep the first and last card off the edges.
    setViewportMargins(10, 0, 10, 0);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    connect(&ImageCache::instance(), &ImageCache::loaded, viewport(),
            qOverload<>(&QWidget::update));
    followLook(this, [this] {
        // Other delegate types keep their style; only the repaint runs for them.
        if (auto* strip = qobject_cast<BookItem*>(itemDelegate()))
            strip->setStyle(CardStyle::current());
        if (auto* recent = qobject_cast<BookItemLastReaded*>(itemDelegate()))
            recent->setStyle(CardStyle::current());
        viewport()->update();
    });
}

void TitleStrip::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const Items* item = BookItemVertical::itemOf(index);
    // A release between cards, or with a button other than the left one, gets the base handling.
    if (!item || event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    setCurrentIndex(index);
    const Items tapped = *item;
    Q_EMIT cardTapped(tapped);
}

void TitleStrip::keyPressEvent(QKeyEvent* event) {
    const Items* item = BookItemVertical::itemOf(currentIndex());
    if (item && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const Items tapped = *item;
        Q_EMIT cardTapped(tapped);
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace zelvo
