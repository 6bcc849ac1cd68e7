#include "CardGrid.h"

#include "ImageCache.h"
#include "Look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace zelvo {

CardGrid::CardGrid(int cellHeight, QWidget* parent) : QListView(parent), cellHeight_(cellHeight) {
    setObjectName(QStringLiteral("cardGrid"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(40);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    followLook(this, [this] {
        setStyleSheet(QStringLiteral("QListView { background: transparent; }") +
                      scrollBarStyle(Look::current()));
    });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&ImageCache::instance(), &ImageCache::loaded, this, &CardGrid::repaintCardsShowing);
    connect(&ImageCache::instance(), &ImageCache::givenUp, this, &CardGrid::repaintCardsShowing);
}

void CardGrid::repaintCardsShowing(const QString& address) {
    // The card in the first column at the top of the viewport starts the cards on screen.
    const QRect shown = viewport()->rect();
    QModelIndex index = indexAt(QPoint(gridSize().width() / 2, shown.top()));
    if (!pictureRole_ || !index.isValid()) {
        viewport()->update();
        return;
    }
    for (; index.isValid(); index = index.siblingAtRow(index.row() + 1)) {
        const QRect card = visualRect(index);
        if (card.top() > shown.bottom())
            break;
        if (card.intersects(shown) && index.data(*pictureRole_).toString() == address)
            viewport()->update(card);
    }
}

QSize CardGrid::cardSizeIn(const QStyleOptionViewItem& option, QSize ownSize) {
    const auto* grid = qobject_cast<const CardGrid*>(option.widget);
    return grid && grid->gridSize().isValid() ? ownSize.boundedTo(grid->gridSize()) : ownSize;
}

// The list layout puts a card at its cell's left edge; cards narrower than their cell stand in
// its middle, which is where painting, taps and the accessible cells find them.
QRect CardGrid::visualRect(const QModelIndex& index) const {
    const QRect laidOut = QListView::visualRect(index);
    if (!laidOut.isValid() || !gridSize().isValid())
        return laidOut;
    return laidOut.translated((gridSize().width() - laidOut.width()) / 2, 0);
}

int CardGrid::columnsFor(int windowWidth) {
    return qMax(1, windowWidth / columnWidthOfWindow);
}

int CardGrid::columns() const {
    return columnsFor(window()->width());
}

void CardGrid::fitColumns() {
    // The icon layout keeps room for a scroll bar that is not shown yet, and wraps a row that
    // would reach the last pixel: columns are sized to leave both.
    int available = viewport()->width() - 1;
    if (!verticalScrollBar()->isVisible())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int width = qMax(1, available / columns());
    if (gridSize() != QSize(width, cellHeight_))
        setGridSize(QSize(width, cellHeight_));
}

void CardGrid::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    fitColumns();
}

bool CardGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        fitColumns();
    return QListView::viewportEvent(event);
}

void CardGrid::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    window()->installEventFilter(this);
    fitColumns();
}

bool CardGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Resize)
        fitColumns();
    return QListView::eventFilter(watched, event);
}

void CardGrid::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return;
    if (toggleArea_ && toggleArea_(visualRect(index)).contains(position))
        Q_EMIT toggleTapped(index.row());
    else
        Q_EMIT cardTapped(index.row());
}

} // namespace zelvo

namespace zelvo {

void CardGrid::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (opens && currentIndex().isValid()) {
        Q_EMIT cardTapped(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// Arriving by keyboard on a grid without a focused card focuses the first one.
void CardGrid::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    viewport()->update();
}

} // namespace zelvo
