/*
 * Shows a list model as vertical title rows, painted by a row delegate through a proxy that adds
 * screen-reader text and check states. Selection mode is set from outside and shared by the
 * delegate, the proxy and the tap handling, which tick titles on the holder. An optional header
 * widget sits inside the viewport above the first row. The view shifts its offset and scroll range
 * by the header's height and moves the header on every scroll, resize, show and hide.
 */
#include "TitleList.h"

#include "BookItemVertical.h"
#include "catalogue/BookListModel.h"
#include "catalogue/SearchProviders.h"
#include "kit/ImageCache.h"
#include "kit/Look.h"

#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace zelvo {

namespace {

// The rows as a screen reader meets them: the card's name, and in selection mode whether the
// title is ticked.
class ReadRows : public QIdentityProxyModel {
public:
    ReadRows(BookItemVertical* rows, QObject* parent) : QIdentityProxyModel(parent), rows_(rows) {}
    void setSelection(AllBooksPageProvider* selection) { selection_ = selection; }

    // Only the accessible-text and check-state roles change, and only for rows that show a check
    // box; other rows report no check state. A ticked row reads as its base text followed by ", "
    // and the "selected" text.
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant base = QIdentityProxyModel::data(index, role);
        if (role != Qt::AccessibleTextRole && role != Qt::CheckStateRole)
            return base;
        const Items* item = BookItemVertical::itemOf(index);
        if (!item || !rows_->showsCheckBox(*item))
            return role == Qt::CheckStateRole ? QVariant() : base;
        const bool ticked = selection_->isSelected(*item);
        if (role == Qt::CheckStateRole)
            return ticked ? Qt::Checked : Qt::Unchecked;
        return ticked ? base.toString() + QStringLiteral(", ") + qtTrId("compact.selected") : base;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        const Items* item = BookItemVertical::itemOf(index);
        // Rows without a box are not user-checkable, so assistive tools offer no tick on them.
        if (item && rows_->showsCheckBox(*item))
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

private:
    BookItemVertical* rows_;
    QPointer<AllBooksPageProvider> selection_;
};

} // namespace

TitleList::TitleList(BookListModel* titles, QWidget* parent)
    : QListView(parent), titles_(titles),
      delegate_(new BookItemVertical(CardStyle::current(), this)) {
    setObjectName(QStringLiteral("titleList"));
    auto* readRows = new ReadRows(delegate_, this);
    readRows->setSourceModel(titles);
    // shown_ keeps the proxy so that setSelection can reach it later.
    shown_ = readRows;
    setModel(readRows);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(40);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A phone list scrolls by dragging, the wheel and the keys; a bar would cover the rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // A finished image load repaints the visible rows.
    connect(&ImageCache::instance(), &ImageCache::loaded, viewport(),
            qOverload<>(&QWidget::update));
    followLook(this, [this] {
        delegate_->setStyle(CardStyle::current());
        viewport()->update();
    });
}

void TitleList::setSelection(AllBooksPageProvider* selection) {
    selection_ = selection;
    // The same holder goes to the delegate, which uses it for painting, and to the proxy, which
    // uses it for reading rows out.
    delegate_->setSelection(selection);
    static_cast<ReadRows*>(shown_)->setSelection(selection);
    // A tick repaints the rows in place: the list is neither reset nor laid out again.
    connect(selection, &AllBooksPageProvider::selectionChanged, viewport(),
            qOverload<>(&QWidget::update));
}

void TitleList::setHidePrices(bool hide) {
    delegate_->setHidePrices(hide);
    viewport()->update();
}

void TitleList::setHeader(QWidget* header) {
    header_ = header;
    header->setParent(viewport());
    header->installEventFilter(this);
    placeHeader();
    updateGeometries();
}

int TitleList::headerSpace() const {
    // The header takes room only while it is shown; a hidden or absent header counts as 0.
    return header_ && !header_->isHidden() ? header_->height() : 0;
}

void TitleList::placeHeader() {
    // The header is placed at minus the scroll value, so it moves up with the rows and leaves the
    // view once scrolled past.
    if (header_)
        header_->setGeometry(0, -verticalScrollBar()->value(), viewport()->width(),
                             header_->height());
}

bool TitleList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Showing or hiding the header changes the room above the rows, so the scroll range and
        // the paint are redone.
        updateGeometries();
        viewport()->update();
    }
    return QListView::eventFilter(watched, event);
}

// The rows lie below the header: the scrolled distance covers the header first.
int TitleList::verticalOffset() const {
    // With a 200-pixel header and a scroll of 0, this gives -200 and draws the first row 200
    // pixels down; at a scroll of 200 it gives 0.
    return QListView::verticalOffset() - headerSpace();
}

void TitleList::updateGeometries() {
    QListView::updateGeometries();
    const int header = headerSpace();
    if (header == 0)
        return;
    // The range covers the rows plus the header. For example, 1000 pixels of rows, a 200-pixel
    // header and a 600-pixel viewport give a range of 0..600. An empty model counts no row height.
    const int rows = model()->rowCount() > 0 ? contentsSize().height() : 0;
    verticalScrollBar()->setRange(0, qMax(0, rows + header - viewport()->height()));
    placeHeader();
}

void TitleList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    placeHeader();
}

void TitleList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    placeHeader();
}

void TitleList::toggle(const Items& item) {
    // Toggling does nothing outside selection mode or on rows without a box.
    if (!selection_ || !delegate_->showsCheckBox(item))
        return;
    if (selection_->isSelected(item))
        selection_->removeToList(item);
    else
        selection_->addToList(item);
}

void TitleList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const Items* item = BookItemVertical::itemOf(index);
    if (!item || event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    setCurrentIndex(index);
    const QRect row = visualRect(index);
    const QPoint at = event->position().toPoint();
    // The check box is tested first, then the "more" button, then the row itself. The box's hit
    // area is widened by 8 pixels on each side.
    if (delegate_->showsCheckBox(*item) &&
        BookItemVertical::checkBoxRect(row).adjusted(-8, -8, 8, 8).contains(at)) {
        toggle(*item);
    } else if (BookItemVertical::moreButtonRect(row).contains(at) &&
               BookItemVertical::showsMoreButton(*item)) {
        Q_EMIT moreTapped(*item);
    } else {
        // The signal gets its own copy of the title, not a pointer into the model row.
        const Items tapped = *item;
        Q_EMIT rowTapped(tapped);
    }
    // The tap is accepted so the base release handling does not also run for it.
    event->accept();
}

void TitleList::keyPressEvent(QKeyEvent* event) {
    const Items* item = BookItemVertical::itemOf(currentIndex());
    // Space ticks the row, Return or Enter opens it, and the Menu key opens "more" where the row
    // shows it. Other keys, or no current row, go to the base list for navigation.
    if (item && event->key() == Qt::Key_Space) {
        toggle(*item);
        return;
    }
    if (item && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const Items tapped = *item;
        Q_EMIT rowTapped(tapped);
        return;
    }
    if (item && event->key() == Qt::Key_Menu && BookItemVertical::showsMoreButton(*item)) {
        const Items tapped = *item;
        Q_EMIT moreTapped(tapped);
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace zelvo
