/*
 * Lists every author in a stacked area whose pages follow the order of Shown: loading text, the
 * list, the empty text and a retry panel. The model's listShown and listFailed signals pick the
 * page; retry goes back to loading and asks the model to reload. A clicked or activated row pushes
 * that author's titles page. Language and look changes relabel the texts and repaint the rows, and
 * each finished image load repaints the viewport so photos replace their placeholders.
 */
#include "AuthorsListPage.h"

#include "AuthorItemVertical.h"
#include "AuthorsBookPage.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/SearchProviders.h"
#include "kit/CentredText.h"
#include "kit/FollowLanguage.h"
#include "kit/ImageCache.h"
#include "kit/ListLoadFailed.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>

namespace zelvo {

AuthorsListPage::AuthorsListPage(NavigationStack& windowStack, QWidget* parent)
    : AuthorsListPage(CatalogueLists::authors(new AuthorsProvider(nullptr)), windowStack, parent) {
    // The holder (and with it the list it keeps) ends with the page.
    authors_->parent()->setParent(this);
}

AuthorsListPage::AuthorsListPage(AuthorListModel* authors, NavigationStack& windowStack,
                                 QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack), authors_(authors) {
    setObjectName(QStringLiteral("authorsListPage"));
    setBackTo(&windowStack);
    setTitleKey("profile.authors");
    area_ = new QStackedWidget(this);
    area_->setObjectName(QStringLiteral("authorsArea"));
    list_ = new QListView(area_);
    list_->setObjectName(QStringLiteral("authorList"));
    list_->setModel(authors_);
    auto* rows = new AuthorItemVertical(CardStyle::current(), list_);
    list_->setItemDelegate(rows);
    // Every row is the same 140 px, so the view can size rows once instead of asking the delegate
    // per row.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each step scrolls 40 px, so one 140 px row takes three and a half steps.
    list_->verticalScrollBar()->setSingleStep(40);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list_->setAccessibleName(title());
    connect(list_, &QListView::clicked, this, &AuthorsListPage::open);
    connect(list_, &QListView::activated, this, &AuthorsListPage::open);
    // Without this repaint a row would keep its placeholder until something else updated the
    // viewport.
    connect(&ImageCache::instance(), &ImageCache::loaded, list_->viewport(),
            qOverload<>(&QWidget::update));
    followLook(list_, [this, rows] {
        rows->setStyle(CardStyle::current());
        list_->viewport()->update();
    });

    // In the order of `Shown`.
    QLabel* loadingText = centredText(qtTrId("common.loading"), 16, area_);
    area_->addWidget(loadingText);
    area_->addWidget(list_);
    QLabel* emptyText = centredText(qtTrId("list.empty"), 16, area_);
    area_->addWidget(emptyText);
    // Index 3, Shown::failed; its button calls retry.
    area_->addWidget(new ListLoadFailed([this] { retry(); }, area_));
    followLanguage(this, [this, loadingText, emptyText] {
        loadingText->setText(qtTrId("common.loading"));
        emptyText->setText(qtTrId("list.empty"));
        // The rows' own text is rebuilt too, not only the two labels.
        authors_->relabel();
    });
    setBody(area_);

    connect(authors_, &AuthorListModel::listShown, this, &AuthorsListPage::showAnswer);
    connect(authors_, &AuthorListModel::listFailed, this, [this] { present(Shown::failed); });
    // The check below covers a model that already answered before the page was built, which would
    // otherwise stay on loading.
    authors_->readAgainOnWrite();
    if (authors_->hasAnswer())
        showAnswer();
    else
        present(Shown::loading);
}

AuthorsListPage::Shown AuthorsListPage::shown() const {
    // The stack index casts straight to Shown only because the widgets were added in enum order;
    // adding a page out of order breaks both this and present.
    return Shown(area_->currentIndex());
}

void AuthorsListPage::present(Shown shown) {
    area_->setCurrentIndex(int(shown));
}

void AuthorsListPage::showAnswer() {
    // An answer with zero rows shows the empty text rather than a blank list.
    present(authors_->rowCount() > 0 ? Shown::list : Shown::empty);
}

void AuthorsListPage::retry() {
    present(Shown::loading);
    authors_->reload();
}

void AuthorsListPage::open(const QModelIndex& index) {
    // Guards against a stale index after a re-read left the model with fewer rows.
    if (!index.isValid() || index.row() >= authors_->rowCount())
        return;
    windowStack_.push(new AuthorsBookPage(authors_->authorAt(index.row()), windowStack_, nullptr));
}

} // namespace zelvo
