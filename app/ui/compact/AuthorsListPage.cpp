#include "AuthorsListPage.h"

#include "AuthorItemVertical.h"
#include "AuthorsBookPage.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/SearchProviders.h"
#include "kit/ImageCache.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"

#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>

namespace zelvo {

AuthorsListPage::AuthorsListPage(NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack), holder_(new AuthorsProvider(this)),
      authors_(CatalogueLists::authors(holder_)) {
    setObjectName(QStringLiteral("authorsListPage"));
    setBackTo(&windowStack);
    setTitleKey("profile.authors");
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("authorList"));
    list_->setModel(authors_);
    auto* rows = new AuthorItemVertical(CardStyle::current(), list_);
    list_->setItemDelegate(rows);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->verticalScrollBar()->setSingleStep(40);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list_->setAccessibleName(title());
    connect(list_, &QListView::clicked, this, &AuthorsListPage::open);
    connect(list_, &QListView::activated, this, &AuthorsListPage::open);
    connect(&ImageCache::instance(), &ImageCache::loaded, list_->viewport(),
            qOverload<>(&QWidget::update));
    followLook(list_, [this, rows] {
        rows->setStyle(CardStyle::current());
        list_->viewport()->update();
    });
    setBody(list_);
}

void AuthorsListPage::open(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= authors_->rowCount())
        return;
    windowStack_.push(new AuthorsBookPage(authors_->authorAt(index.row()), windowStack_, nullptr));
}

} // namespace zelvo
