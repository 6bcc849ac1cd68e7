/*
 * Shows the chapter model as a list that never keeps a selection: the delegate paints the rows,
 * and each way of choosing one ends in chapterTapped. Clicks come through clicked, keys through
 * keyPressEvent, and selection made by the accessibility interface through selectionChanged, which
 * tapChosenRow clears at once. applyLook re-sets the delegate's colours and the stylesheet when
 * the look changes.
 */
#include "ChapterListView.h"

#include "ChapterRowDelegate.h"
#include "kit/Look.h"
#include "player/ChapterListModel.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace zelvo {

namespace {

ChapterRowDelegate::Colors rowColors(const Look& look) {
    // The order is row fill, text, accent fill, text on the accent.
    return {look.menuItemCard, look.textDark, Colors::primaryColor, Qt::white};
}

// The list and its scroll bar draw no background of their own, so they take the card's colour
// in either look.
QString listStyle(const Look& look) {
    return QStringLiteral("QListView { background: transparent; border: none; }") +
           scrollBarStyle(look);
}

} // namespace

ChapterListView::ChapterListView(ChapterListModel* chapters, QWidget* parent)
    : QListView(parent), chapters_(chapters),
      rowPainter_(new ChapterRowDelegate(rowColors(Look::current()), this)) {
    setObjectName(QStringLiteral("chapterList"));
    setAccessibleName(qtTrId("player.chapters"));
    setModel(chapters_);
    setItemDelegate(rowPainter_);
    // Safe because every row has the delegate's fixed height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One wheel or arrow step scrolls half a row: 52 / 2 = 26 px.
    verticalScrollBar()->setSingleStep(ChapterRowDelegate::rowHeight / 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    // Since selectionCommand blocks selection by mouse and keyboard, this signal fires for
    // selection made through the accessibility interface.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChapterListView::tapChosenRow);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT chapterTapped(index.row()); });
    followLook(this, [this] { applyLook(); });
}

void ChapterListView::applyLook() {
    const Look look = Look::current();
    rowPainter_->setColors(rowColors(look));
    setStyleSheet(listStyle(look));
    viewport()->update();
}

QItemSelectionModel::SelectionFlags ChapterListView::selectionCommand(const QModelIndex&,
                                                                      const QEvent*) const {
    return QItemSelectionModel::NoUpdate;
}

void ChapterListView::tapChosenRow() {
    const QModelIndexList chosen = selectionModel()->selectedIndexes();
    if (chosen.isEmpty())
        return;
    const int row = chosen.first().row();
    // Clearing before emitting means no selection lingers and the same row can be chosen again;
    // the selectionChanged this triggers finds nothing selected and returns early.
    selectionModel()->clearSelection();
    Q_EMIT chapterTapped(row);
}

QRect ChapterListView::rowRect(int row) const {
    return visualRect(chapters_->index(row));
}

void ChapterListView::keyPressEvent(QKeyEvent* event) {
    const bool taps = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                      event->key() == Qt::Key_Space;
    // The keypad modifier is masked out so keypad Enter counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (taps && plain && currentIndex().isValid()) {
        Q_EMIT chapterTapped(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void ChapterListView::focusInEvent(QFocusEvent* event) {
    const bool byKeyboard = event->reason() != Qt::MouseFocusReason;
    // Mouse focus is skipped because the click sets the current index itself; with no current
    // chapter, row 0 is focused.
    if (byKeyboard && !currentIndex().isValid() && chapters_->rowCount() > 0) {
        const QModelIndex row = chapters_->index(chapters_->currentRow().value_or(0));
        setCurrentIndex(row);
        scrollTo(row);
    }
    QListView::focusInEvent(event);
    // Repainted so the delegate's focus ring appears or moves at once.
    viewport()->update();
}

} // namespace zelvo
