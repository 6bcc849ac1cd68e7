/*
 * Shows search results as a grid of book cards backed by a BookListModel. showItems refills the
 * whole model. A tap on a card, or Return, Enter or Space on the focused card, opens that row's
 * details through FeatureScreens on windowStack_. When the look changes, the delegate's style is
 * reset and the viewport is repainted; when the language changes, the title and the accessible
 * names are set again.
 */
#include "SearchPageQavmirimDesktop.h"

#include "BookStrip.h"
#include "catalogue/BookListModel.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardGrid.h"
#include "kit/CardPainting.h"
#include "kit/FeatureScreens.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/TitleText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

SearchPageQavmirimDesktop::SearchPageQavmirimDesktop(NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), windowStack_(windowStack), model_(new BookListModel(this)) {
    setObjectName(QStringLiteral("qavmirimSearch"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 100);
    column->setSpacing(0);
    // The title starts empty and gets its text in the language callback below.
    auto* title = new TitleText(QString(), QMargins(8, 32, 0, 18), {}, this);
    column->addWidget(title);
    auto* delegate = new BookCardDelegate(CardStyle::current(), false, this);
    // The grid's cell height comes from the delegate, so the delegate must be made first.
    grid_ = new CardGrid(delegate->cellHeight(), this);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate);
    grid_->setPictureRole(BookListModel::coverRole);
    followLook(delegate, [this, delegate] {
        delegate->setStyle(CardStyle::current());
        // The grid's viewport is repainted so the cards are drawn again in the new style.
        grid_->viewport()->update();
    });
    followLanguage(this, [this, title] {
        setAccessibleName(qtTrId("search.title"));
        title->label()->setText(qtTrId("search.title"));
        grid_->setAccessibleName(qtTrId("search.title"));
    });
    grid_->setFocusPolicy(Qt::StrongFocus);
    // The filter lets eventFilter see the grid's key presses before the grid handles them.
    grid_->installEventFilter(this);
    connect(grid_, &CardGrid::cardTapped, this, &SearchPageQavmirimDesktop::openDetails);
    column->addWidget(grid_, 1);
}

void SearchPageQavmirimDesktop::showItems(const QList<Items>& items) {
    showWholeList(*model_, items);
}

// Enter or Space opens the card with the keyboard focus.
bool SearchPageQavmirimDesktop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With no current card the key falls through to the grid's own handling; otherwise
        // returning true consumes it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            grid_->currentIndex().isValid()) {
            openDetails(grid_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPageQavmirimDesktop::openDetails(int row) {
    // The grid row is used directly as the model row.
    FeatureScreens::current().showDetails(this, windowStack_, model_->itemAt(row));
}

} // namespace zelvo
