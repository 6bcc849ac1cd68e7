/*
 * A nested page with a back arrow over a TitleList inside a ListArea, which shows the empty-text
 * key when there are no rows. A tapped row opens the details through FeatureScreens on the same
 * window stack. ReadedBooksPage and DiscountedBooks each create their model through CatalogueLists
 * with a fresh holder object, then give that holder to the page so it is deleted with the page.
 */
#include "CompactListPage.h"

#include "ListArea.h"
#include "ReadingSystemPage.h"
#include "SortBottomSheet.h"
#include "TitleList.h"
#include "catalogue/BookListModel.h"
#include "catalogue/DownloadedListProvider.h"
#include "kit/FeatureScreens.h"
#include "kit/IconButton.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"
#include "settings/AppSettingsNotifier.h"

namespace zelvo {

CompactListPage::CompactListPage(BookListModel* titles, const char* emptyKey,
                                 NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack), titles_(titles) {
    // The back arrow pops from the same stack that the details and plan pages are pushed on.
    setBackTo(&windowStack);
    list_ = new TitleList(titles, this);
    connect(list_, &TitleList::rowTapped, this, [this](const Items& item) {
        FeatureScreens::current().showDetails(this, windowStack_, item);
    });
    setBody(new ListArea(titles, list_, emptyKey, this));
}

// The list's holder is made with the list and given to the page, which it then goes with.
ReadedBooksPage::ReadedBooksPage(NavigationStack& windowStack, QWidget* parent)
    : CompactListPage(CatalogueLists::compactReadBooks(new BookPageProvider()), "reader.not_found",
                      windowStack, parent) {
    setObjectName(QStringLiteral("readedBooksPage"));
    setTitleKey("profile.readed");
    // The model's parent is the provider passed to compactReadBooks above; it is kept so its
    // changed signal can be raised later.
    listState_ = static_cast<BookPageProvider*>(titles()->parent());
    listState_->setParent(this);
    // setTitleKey runs first so title() already holds the translated text used as the list's
    // accessible name.
    list()->setAccessibleName(title());
    IconButton* plan =
        addIconAction("qavmirim.reading_system", QStringLiteral("assets/images/reading_plan.svg"),
                      [this] { openPlan(); });
    plan->setObjectName(QStringLiteral("readingPlanAction"));
}

void ReadedBooksPage::openPlan() {
    // Created without a parent and handed to the stack.
    auto* plan = new ReadingSystemPage(windowStack_, nullptr);
    // Closing the plan deletes it: the titles marked read there show on return.
    connect(plan, &QObject::destroyed, listState_, &BookPageProvider::changed);
    windowStack_.push(plan);
}

DiscountedBooks::DiscountedBooks(NavigationStack& windowStack, QWidget* parent)
    : CompactListPage(CatalogueLists::compactDiscounted(new QObject()), "discount_page.all_buyed",
                      windowStack, parent) {
    setObjectName(QStringLiteral("discountedBooks"));
    setTitleKey("profile.discount");
    // The holder created in the base initialiser becomes a child of the page, so the model and
    // holder are deleted with it.
    titles()->parent()->setParent(this);
    list()->setAccessibleName(title());
    addIconAction("compact.sort_list", QStringLiteral("assets/images/sort.svg"),
                  [this] { sortBottomSheet(this, nullptr, &AppSettingsNotifier::instance()); });
}

} // namespace zelvo
