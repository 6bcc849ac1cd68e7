/*
 * Builds each catalogue list page by filling a ListPageSetup and handing it, with a state holder,
 * to a ListPage. Two presets give the shared shapes: ownedTitles for bought books and audiobooks,
 * kindTitles for lists filtered by kind; section builders start from one and change a few fields.
 * Section pages use a holder the caller keeps, while the author page and the show-all page create
 * their own holder and make it a child of the page. Each query is wrapped as a function of
 * BooksDao, so the page can call it again for a fresh answer.
 */
#include "ListPages.h"

#include "ListPage.h"
#include "catalogue/CatalogueText.h"
#include "library/BooksDao.h"
#include "library/PageExtentions.h"
#include "settings/AppSettingsNotifier.h"
#include "shell/Providers.h"

namespace zelvo {

namespace {

using Query = QCoro::Task<QList<Items>> (BooksDao::*)();

// The member pointer is captured by value and called anew on each run, so every reload gets a
// fresh task from the given DAO.
std::function<QCoro::Task<QList<Items>>(BooksDao*)> daoQuery(Query query) {
    return [query](BooksDao* dao) { return (dao->*query)(); };
}

// A category for which PageExtentions has no query gives an empty optional, which becomes an empty
// list, so the page shows an empty answer.
QCoro::Task<QList<Items>> categoryQuery(Pages category, BooksDao* dao) {
    std::optional<QList<Items>> answer = co_await PageExtentions::getQuery(category, dao);
    co_return answer.value_or(QList<Items>());
}

// Preset for owned titles: the download pair of filters with the sort control, the only-downloaded
// step, and rebuildOnDownloads set.
ListPageSetup ownedTitles(const char* title, Query query) {
    ListPageSetup setup;
    setup.title = qtTrId(title);
    setup.filters = ListPageSetup::Filters::downloadPair;
    setup.sortControl = true;
    setup.query = daoQuery(query);
    setup.onlyDownloadedStep = true;
    setup.rebuildOnDownloads = true;
    return setup;
}

// Preset for kind-filtered lists: the kind pair of filters with kindSteps on and no sort control;
// builders that want sorting turn it on themselves.
ListPageSetup kindTitles(const char* title, Query query) {
    ListPageSetup setup;
    setup.title = qtTrId(title);
    setup.filters = ListPageSetup::Filters::kindPair;
    setup.query = daoQuery(query);
    setup.kindSteps = true;
    setup.rebuildOnDownloads = true;
    return setup;
}

// A pushed page whose holder lives and dies with it.
template <class Holder>
QWidget* withOwnHolder(ListPageSetup setup, Holder* holder, QWidget* parent) {
    // The page is built first and the holder is then made its child, so Qt deletes the holder
    // together with the page.
    auto* page = new ListPage(std::move(setup), ListHolderAccess::of(holder), parent);
    holder->setParent(page);
    return page;
}

} // namespace

QWidget* BooksPageDesktop::page(BookPageProvider* holder, QWidget* parent) {
    return new ListPage(ownedTitles("nav.books_desktop", &BooksDao::getAllBooksPurchasedUpDesc),
                        ListHolderAccess::of(holder), parent);
}

QWidget* AudiosPageDesktop::page(AudioPageProvider* holder, QWidget* parent) {
    ListPageSetup setup = ownedTitles("nav.audios_desktop", &BooksDao::getAllAudiosPurchasedUpDesc);
    // Only the audiobooks page sets holderToCards, so its cards' dialog can notify the holder.
    setup.holderToCards = true;
    return new ListPage(std::move(setup), ListHolderAccess::of(holder), parent);
}

QWidget* ShopPageDesktop::page(ShopPageProvider* holder, QWidget* parent) {
    // Starts from the kind preset but adds sorting and prices, clears rebuildOnDownloads, and sets
    // emptyMeansAllBought so an empty answer shows the all-bought text instead of an empty grid.
    ListPageSetup setup = kindTitles("nav.shop", &BooksDao::getAllNotPurchased);
    setup.sortControl = true;
    setup.showPrice = true;
    setup.rebuildOnDownloads = false;
    setup.emptyMeansAllBought = true;
    return new ListPage(std::move(setup), ListHolderAccess::of(holder), parent);
}

QWidget* DiscountedBooksPageDesktop::page(DiscountedBooksPageProvider* holder, QWidget* parent) {
    return new ListPage(kindTitles("home.discount", &BooksDao::getDiscountedBooks),
                        ListHolderAccess::of(holder), parent);
}

QWidget* SavedBooksPageDesktop::page(SavedBooksPageProvider* holder, QWidget* parent) {
    return new ListPage(kindTitles("nav.saved", &BooksDao::getSaved), ListHolderAccess::of(holder),
                        parent);
}

QWidget* ReadedBooksPageDesktop::page(BookPageProvider* holder, QWidget* parent) {
    ListPageSetup setup;
    setup.title = qtTrId("profile.readed");
    // This page keeps Filters::none, and its title margin has a 32-pixel bottom instead of the
    // default 0.
    setup.titleSpacing = QMargins(32, 32, 0, 32);
    setup.query = daoQuery(&BooksDao::getReadedBooks);
    setup.rebuildOnDownloads = true;
    return new ListPage(std::move(setup), ListHolderAccess::of(holder), parent);
}

QWidget* AuthorsBookDesktop::page(const Author& author, QWidget* parent) {
    ListPageSetup setup;
    setup.title = CatalogueText::authorName(author);
    setup.titleSpacing = QMargins(8, 8, 8, 8);
    setup.frame = ListPageSetup::Frame::authorsTitles;
    setup.filters = ListPageSetup::Filters::kindPair;
    setup.sortControl = true;
    // An author without a name gives an empty pattern; the pattern is captured by value, so later
    // runs do not depend on `author` still existing.
    const QString pattern = author.authorName.value_or(QString());
    setup.query = [pattern](BooksDao* dao) { return dao->getAuthorsBooks(pattern); };
    setup.kindSteps = true;
    setup.onlyQavmirimStep = false;
    setup.showPrice = true;
    auto* holder = new AuthorsBooksProvider();
    // The holder is initialised before the page is built on it.
    holder->init();
    return withOwnHolder(std::move(setup), holder, parent);
}

QWidget* AllBooksPageDsktop::page(Pages category, QWidget* context) {
    ListPageSetup setup;
    setup.title = PageExtentions::getTitleText(category).value_or(QString());
    setup.frame = ListPageSetup::Frame::showAll;
    setup.query = [category](BooksDao* dao) { return categoryQuery(category, dao); };
    // Without settings reachable from `context`, the order falls back to Sort::updated; the sort
    // is read once, when the page is built.
    const auto* settings = read<AppSettingsNotifier>(context);
    setup.fixedSort = settings ? settings->getSort() : Sort::updated;
    return withOwnHolder(std::move(setup), new AllBooksPageProvider(), context);
}

} // namespace zelvo
