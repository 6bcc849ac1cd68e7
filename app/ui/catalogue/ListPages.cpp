#include "ListPages.h"

#include "ListPage.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/CatalogueText.h"
#include "downloads/BookFileExtensions.h"
#include "downloads/DownloadHelper.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/ChangeNotifier.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "library/PageExtentions.h"
#include "platform/SqlError.h"
#include "settings/AppSettingsNotifier.h"

namespace zelvo {

namespace {

using Query = QCoro::Task<QList<Items>> (BooksDao::*)();
using DaoQuery = std::function<QCoro::Task<QList<Items>>(BooksDao*)>;

QCoro::Task<QList<Items>> runOnLibrary(DaoQuery query) {
    auto opening = DbSingleton::instance().getDb();
    BooksDao* dao = co_await std::move(opening);
    if (!dao)
        throw platform::SqlError(QStringLiteral("The library database is not open"));
    auto answer = query(dao);
    co_return co_await std::move(answer);
}

std::function<QCoro::Task<QList<Items>>()> libraryQuery(DaoQuery query) {
    return [query] { return runOnLibrary(query); };
}

std::function<QCoro::Task<QList<Items>>()> daoQuery(Query query) {
    return libraryQuery([query](BooksDao* dao) { return (dao->*query)(); });
}

QCoro::Task<QList<Items>> categoryQuery(Pages category, BooksDao* dao) {
    std::optional<QList<Items>> answer = co_await PageExtentions::getQuery(category, dao);
    co_return answer.value_or(QList<Items>());
}

// The list model kept by `holder` under `name`, made and set to follow the library on first use:
// it lives as long as the holder, so a page built again finds its answer, filters and order.
BookListModel* listOf(QObject* holder, const QString& name, ListHolderAccess access,
                      const std::function<BookListSetup()>& setup, bool followFiles) {
    if (auto* kept = holder->findChild<BookListModel*>(name, Qt::FindDirectChildrenOnly))
        return kept;
    BookListSetup made = setup();
    made.isDownloaded = [](const Items& title) {
        return BookFileExtensions::isDownloadedSync(title);
    };
    auto* model = new BookListModel(std::move(made), std::move(access), holder);
    model->setObjectName(name);
    QObject::connect(&DbSingleton::instance().changes(), &ChangeNotifier::changed, model,
                     &BookListModel::reload);
    if (followFiles)
        QObject::connect(&DownloadHelper::instance().downloadedNotifier(),
                         &DownloadedNotifier::changed, model, &BookListModel::reloadFiles);
    model->reload();
    return model;
}

// The authors list's reading: the list it reads for hears of the library's writes from the
// first reading on (the library opens in the background).
struct AuthorsReading {
    QPointer<AuthorListModel> model;
    bool followsLibrary = false;
};

QCoro::Task<QList<Author>> readAllAuthors(std::shared_ptr<AuthorsReading> reading) {
    auto opening = DbSingleton::instance().getDb();
    BooksDao* dao = co_await std::move(opening);
    if (!dao)
        throw platform::SqlError(QStringLiteral("The library database is not open"));
    AppDatabase* database = DbSingleton::instance().database();
    if (reading->model && database && !reading->followsLibrary) {
        reading->followsLibrary = true;
        QObject::connect(&database->changeListener(), &DatabaseChanges::tablesChanged,
                         reading->model.data(), &AuthorListModel::libraryWrote);
    }
    auto authors = dao->getAllAuthors();
    co_return co_await std::move(authors);
}

ListPageSetup ownedTitlesPage(const char* title) {
    ListPageSetup setup;
    setup.title = [title] { return qtTrId(title); };
    setup.filters = ListPageSetup::Filters::downloadPair;
    setup.sortControl = true;
    return setup;
}

BookListSetup ownedTitles(Query query) {
    BookListSetup setup;
    setup.query = daoQuery(query);
    setup.onlyDownloadedStep = true;
    setup.answerCarriesMarks = true;
    return setup;
}

ListPageSetup kindTitlesPage(const char* title) {
    ListPageSetup setup;
    setup.title = [title] { return qtTrId(title); };
    setup.filters = ListPageSetup::Filters::kindPair;
    return setup;
}

BookListSetup kindTitles(Query query, bool answerCarriesMarks) {
    BookListSetup setup;
    setup.query = daoQuery(query);
    setup.kindSteps = true;
    setup.answerCarriesMarks = answerCarriesMarks;
    return setup;
}

// A pushed page whose holder lives and dies with it.
template <class Holder>
QWidget* withOwnHolder(ListPageSetup page, BookListSetup list, Holder* holder,
                       NavigationStack& windowStack, QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("titles"), ListHolderAccess::of(holder),
        [&] { return std::move(list); }, false);
    auto* shown = new ListPage(std::move(page), model, windowStack, parent);
    holder->setParent(shown);
    return shown;
}

} // namespace

AuthorListModel* authorListOf(AuthorsProvider* holder) {
    if (auto* kept = holder->findChild<AuthorListModel*>(QString(), Qt::FindDirectChildrenOnly))
        return kept;
    auto reading = std::make_shared<AuthorsReading>();
    auto* model = new AuthorListModel([reading] { return readAllAuthors(reading); },
                                      {QStringLiteral("Author")}, holder, holder);
    reading->model = model;
    model->reload();
    return model;
}

QWidget* BooksPageDesktop::page(BookPageProvider* holder, NavigationStack& windowStack,
                                QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("books"), ListHolderAccess::of(holder),
        [] { return ownedTitles(&BooksDao::getAllBooksPurchasedUpDesc); }, true);
    return new ListPage(ownedTitlesPage("nav.books_desktop"), model, windowStack, parent);
}

QWidget* AudiosPageDesktop::page(AudioPageProvider* holder, NavigationStack& windowStack,
                                 QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("audiobooks"), ListHolderAccess::of(holder),
        [] { return ownedTitles(&BooksDao::getAllAudiosPurchasedUpDesc); }, true);
    ListPageSetup setup = ownedTitlesPage("nav.audios_desktop");
    setup.holderToCards = true;
    return new ListPage(std::move(setup), model, windowStack, parent);
}

QWidget* ShopPageDesktop::page(ShopPageProvider* holder, NavigationStack& windowStack,
                               QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("shop"), ListHolderAccess::of(holder),
        [] {
            BookListSetup list = kindTitles(&BooksDao::getAllNotPurchased, false);
            list.firstRows = [](int rows) {
                return runOnLibrary(
                    [rows](BooksDao* dao) { return dao->getFirstNotPurchased(rows); });
            };
            return list;
        },
        false);
    ListPageSetup setup = kindTitlesPage("nav.shop");
    setup.sortControl = true;
    setup.showPrice = true;
    setup.emptyMeansAllBought = true;
    return new ListPage(std::move(setup), model, windowStack, parent);
}

QWidget* DiscountedBooksPageDesktop::page(DiscountedBooksPageProvider* holder,
                                          NavigationStack& windowStack, QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("discounted"), ListHolderAccess::of(holder),
        [] { return kindTitles(&BooksDao::getDiscountedBooks, false); }, true);
    return new ListPage(kindTitlesPage("home.discount"), model, windowStack, parent);
}

QWidget* SavedBooksPageDesktop::page(SavedBooksPageProvider* holder, NavigationStack& windowStack,
                                     QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("saved"), ListHolderAccess::of(holder),
        [] { return kindTitles(&BooksDao::getSaved, true); }, true);
    return new ListPage(kindTitlesPage("nav.saved"), model, windowStack, parent);
}

QWidget* ReadedBooksPageDesktop::page(BookPageProvider* holder, NavigationStack& windowStack,
                                      QWidget* parent) {
    BookListModel* model = listOf(
        holder, QStringLiteral("readed"), ListHolderAccess::of(holder),
        [] {
            BookListSetup setup;
            setup.query = daoQuery(&BooksDao::getReadedBooks);
            setup.answerCarriesMarks = true;
            return setup;
        },
        true);
    ListPageSetup setup;
    setup.title = [] { return qtTrId("profile.readed"); };
    setup.titleSpacing = QMargins(32, 32, 0, 32);
    return new ListPage(std::move(setup), model, windowStack, parent);
}

QWidget* AuthorsBookDesktop::page(const Author& author, NavigationStack& windowStack,
                                  QWidget* parent) {
    ListPageSetup setup;
    setup.title = [author] { return CatalogueText::authorName(author); };
    setup.titleSpacing = QMargins(8, 8, 8, 8);
    setup.frame = ListPageSetup::Frame::authorsTitles;
    setup.filters = ListPageSetup::Filters::kindPair;
    setup.sortControl = true;
    setup.showPrice = true;
    const QString pattern = author.authorName.value_or(QString());
    BookListSetup list;
    list.query = libraryQuery([pattern](BooksDao* dao) { return dao->getAuthorsBooks(pattern); });
    list.kindSteps = true;
    list.onlyQavmirimStep = false;
    list.answerCarriesMarks = true;
    auto* holder = new AuthorsBooksProvider();
    holder->init();
    return withOwnHolder(std::move(setup), std::move(list), holder, windowStack, parent);
}

QWidget* AllBooksPageDsktop::page(Pages category, NavigationStack& windowStack, QWidget* context) {
    ListPageSetup setup;
    setup.title = [category] { return PageExtentions::getTitleText(category).value_or(QString()); };
    setup.frame = ListPageSetup::Frame::showAll;
    BookListSetup list;
    list.query = libraryQuery([category](BooksDao* dao) { return categoryQuery(category, dao); });
    list.fixedSort = AppSettingsNotifier::instance().getSort();
    return withOwnHolder(std::move(setup), std::move(list), new AllBooksPageProvider(), windowStack,
                         context);
}

} // namespace zelvo
