/*
 * Shows a list of book cards in one horizontally scrolling row, with an indeterminate progress bar
 * in front of it while the list is unset or empty. BookStrip stacks a waiting page at index 0 and
 * the CardStripView after it. showItems picks between the two, handing a non-empty list to the
 * BookListModel through showWholeList. The view turns Enter, Return, Space and left clicks into a
 * row number, which BookStrip maps back to the model's item and emits again. Colours follow the
 * current look and accessible names follow the language.
 */
#include "BookStrip.h"

#include "catalogue/BookListModel.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardPainting.h"
#include "kit/FollowLanguage.h"
#include "kit/ImageCache.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <numeric>

namespace zelvo {

// Builds the position list 0 to n-1 so the model shows every item in its own order; three items
// give positions {0, 1, 2}.
void showWholeList(BookListModel& model, const QList<Items>& items) {
    std::vector<qsizetype> positions(std::size_t(items.size()));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    model.show(std::make_shared<const QList<Items>>(items), std::move(positions));
}

CardStripView::CardStripView(QWidget* parent) : QListView(parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With per-pixel scrolling, one arrow or wheel step moves the row by 40 pixels.
    horizontalScrollBar()->setSingleStep(40);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The viewport paints no background of its own, so the transparent style sheet lets the parent
    // show through.
    viewport()->setAutoFillBackground(false);
    followLook(this, [this] {
        setStyleSheet(QStringLiteral("QListView { background: transparent; }") +
                      scrollBarStyle(Look::current()));
    });
    // Repaints the cards when the image cache reports a load, so cards drawn before their picture
    // arrived get it.
    connect(&ImageCache::instance(), &ImageCache::loaded, viewport(),
            qOverload<>(&QWidget::update));
}

// Activation keys emit the current row and are consumed. Any other key goes to QListView for
// navigation, then the viewport is repainted so the focus outline from paintEvent follows the new
// current card.
void CardStripView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        currentIndex().isValid()) {
        Q_EMIT cardTapped(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
    viewport()->update();
}

void CardStripView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first. A tap is emitted only for a left-button release over a card; a
    // release over empty space emits nothing.
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        Q_EMIT cardTapped(index.row());
}

// The outline is drawn only while the view has focus and a current card exists.
void CardStripView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!hasFocus() || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::primaryColor, 2));
    // The ring sits 3 pixels outside the card's own margin; if cardMargin were 12, the cell rect
    // would shrink by 9 on each side.
    const int inset = BookCardDelegate::cardMargin - 3;
    painter.drawRoundedRect(
        QRectF(visualRect(currentIndex()).adjusted(inset, inset, -inset, -inset)), 18, 18);
}

BookStrip::BookStrip(const char* nameKey, QWidget* parent)
    : QStackedWidget(parent), progress_(new QProgressBar(this)), view_(new CardStripView(this)),
      model_(new BookListModel(this)) {
    // nameKey is kept as a raw pointer inside the lambda, so it must outlive the strip, as a
    // string literal does.
    followLanguage(this, [this, nameKey] {
        setAccessibleName(qtTrId(nameKey));
        view_->setAccessibleName(qtTrId(nameKey));
        progress_->setAccessibleName(qtTrId("common.loading"));
    });
    // A range of 0 to 0 turns the bar into a busy indicator with no value.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(240);
    // The waiting page is added first, so it is index 0, which showItems selects for the progress
    // case.
    auto* waiting = new QWidget(this);
    auto* centred = new QVBoxLayout(waiting);
    centred->addWidget(progress_, 0, Qt::AlignCenter);
    addWidget(waiting);

    auto* delegate = new BookCardDelegate(CardStyle::current(), false, view_);
    view_->setModel(model_);
    view_->setItemDelegate(delegate);
    followLook(delegate, [this, delegate] {
        delegate->setStyle(CardStyle::current());
        view_->viewport()->update();
    });
    addWidget(view_);
    // One card cell plus the scroll bar's thickness, so the horizontal bar does not cover the
    // cards.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setFixedHeight(delegate->cellHeight() + scrollBar);
    connect(view_, &CardStripView::cardTapped, this,
            [this](int row) { Q_EMIT cardTapped(model_->itemAt(row)); });
}

// An unset list and an empty one both show the progress page, so an empty result looks the same as
// one still loading; a non-empty list replaces the model's contents.
void BookStrip::showItems(const std::optional<QList<Items>>& items) {
    if (!items || items->isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    showWholeList(*model_, *items);
    setCurrentWidget(view_);
}

} // namespace zelvo
