/*
 * Builds the shop page as a column of four header-and-strip pairs, each strip fed by its own
 * catalogue list model. A header tap pushes the category's full list and the search action pushes
 * the search page, both onto the window stack. A card tap opens that title's details there.
 */
#include "ShopPage.h"

#include "AllBooksPage.h"
#include "BookItem.h"
#include "ListArea.h"
#include "MyListTitleBar.h"
#include "SearchPage.h"
#include "TitleStrip.h"
#include "catalogue/BookListModel.h"
#include "kit/FeatureScreens.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"
#include "settings/Pages.h"

namespace zelvo {

ShopPage::ShopPage(NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack) {
    setObjectName(QStringLiteral("shopPage"));
    setTitleKey("nav.shop");
    addIconAction("search.title", QStringLiteral("assets/images/search.svg"),
                  [this] { windowStack_.push(SearchPage::page(Pages::shop, windowStack_)); });
    using CatalogueLists::ShopStrip;
    // The page category and the strip kind are passed as ints and cast back in addStrip. The two
    // series strips pass no empty-text key.
    addStrip("shop.books", int(Pages::allBooks), int(ShopStrip::books), "shop.buyed_all_books");
    addStrip("shop.audiobooks", int(Pages::allAudios), int(ShopStrip::audiobooks),
             "shop.buyed_all_audiobooks");
    addStrip("shop.qvb_all", int(Pages::qvBooks), int(ShopStrip::seriesBooks), nullptr);
    addStrip("shop.qva_all", int(Pages::qvAudios), int(ShopStrip::seriesAudiobooks), nullptr);
}

void ShopPage::addStrip(const char* titleKey, int category, int strip, const char* emptyKey) {
    addChild(new MyListTitleBar(
        titleKey,
        [this, category] { windowStack_.push(AllBooksPage::page(Pages(category), windowStack_)); },
        this));
    BookListModel* titles = CatalogueLists::shopStrip(CatalogueLists::ShopStrip(strip), this);
    // strips_ keeps the models in the order addStrip is called, which is the top-to-bottom order
    // that strips() reports.
    strips_ << titles;
    auto* cards = new TitleStrip(titles, bookItem(nullptr), stripHeight, this);
    cards->setAccessibleName(qtTrId(titleKey));
    connect(cards, &TitleStrip::cardTapped, this, [this](const Items& item) {
        FeatureScreens::current().showDetails(this, windowStack_, item);
    });
    auto* area = new ListArea(titles, cards, emptyKey, this);
    // The area gets the same fixed height as the card row inside it.
    area->setFixedHeight(stripHeight);
    addChild(area);
}

} // namespace zelvo
