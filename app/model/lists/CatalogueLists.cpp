/*
 * Builds the list models the catalogue pages show, and the title actions those pages trigger. Each
 * title list is made once per holder by listOf, found again by object name, and given a
 * BookListSetup whose query goes through runOnLibrary. runOnLibrary waits for the library's access
 * object and throws an SqlError when there is none. Models reload when the title tables change and
 * rearrange when the only-Qavmirim preference changes; compact lists may also follow the app-wide
 * sort. The actions at the end store per-title state through DbSingleton, awaiting one step before
 * the next.
 */
#include "CatalogueLists.h"

#include "catalogue/AuthorListModel.h"
#include "catalogue/BookListModel.h"
#include "catalogue/DownloadedListProvider.h"
#include "catalogue/KindListProvider.h"
#include "catalogue/SearchProviders.h"
#include "downloads/BookFileExtensions.h"
#include "downloads/DownloadHelper.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "library/PageExtentions.h"
#include "platform/SqlError.h"
#include "records/BookConfig.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Preferences.h"

namespace zelvo::CatalogueLists {

namespace {

using Query = QCoro::Task<QList<Items>> (BooksDao::*)();
using DaoQuery = std::function<QCoro::Task<QList<Items>>(BooksDao*)>;

// A null access object is thrown as an SqlError, so a list sees a failed load rather than an empty
// library.
template <class Row>
QCoro::Task<QList<Row>> runOnLibrary(std::function<QCoro::Task<QList<Row>>(BooksDao*)> query) {
    auto opening = DbSingleton::instance().getDb();
    BooksDao* dao = co_await std::move(opening);
    if (!dao)
        throw platform::SqlError(QStringLiteral("The library database is not open"));
    auto answer = query(dao);
    co_return co_await std::move(answer);
}

// Turns a query on the access object into a call with no arguments, the form BookListSetup::query
// holds; each call asks the access point for the access object again.
std::function<QCoro::Task<QList<Items>>()> libraryQuery(DaoQuery query) {
    return [query] { return runOnLibrary<Items>(query); };
}

// Lifts a pointer to a BooksDao member that takes no arguments into the same kind of query.
std::function<QCoro::Task<QList<Items>>()> daoQuery(Query query) {
    return libraryQuery([query](BooksDao* dao) { return (dao->*query)(); });
}

// A category that gives nothing (authorsBook, or a null access object) yields an empty list here
// instead of an error.
QCoro::Task<QList<Items>> categoryQuery(Pages category, BooksDao* dao) {
    std::optional<QList<Items>> answer = co_await PageExtentions::getQuery(category, dao);
    co_return answer.value_or(QList<Items>());
}

// The list model kept by `holder` under `name`, made and set to follow the library on first
// use: it lives as long as the holder, so a page built again finds its answer, filters and order.
BookListModel* listOf(QObject* holder, const QString& name, ListHolderAccess access,
                      const std::function<BookListSetup()>& setup, bool followFiles) {
    // Only direct children are searched. The name tells apart the lists one holder keeps, e.g.
    // "books" and "readed" on a BookPageProvider.
    if (auto* kept = holder->findChild<BookListModel*>(name, Qt::FindDirectChildrenOnly))
        return kept;
    // The setup is built only when no model is kept yet; any isDownloaded it carried is replaced
    // by the file check.
    BookListSetup made = setup();
    made.isDownloaded = [](const Items& title) {
        return BookFileExtensions::isDownloadedSync(title);
    };
    // The holder becomes the parent, which is what lets findChild find the model on a later call
    // and ties its lifetime to the holder.
    auto* model = new BookListModel(std::move(made), std::move(access), holder);
    model->setObjectName(name);
    // Any write to the tables titleTables names reloads the whole model.
    DbSingleton::instance().tableChanges().follow(model, DatabaseChanges::titleTables(),
                                                  [model] { model->reload(); });
    QObject::connect(&Preferences::instance(), &Preferences::onlyQavmirimChanged, model,
                     &BookListModel::arrange);
    // Only lists passing true reload their file state when downloads change; the shop, author and
    // category lists pass false.
    if (followFiles)
        QObject::connect(&DownloadHelper::instance().downloadedNotifier(),
                         &DownloadedNotifier::changed, model, &BookListModel::reloadFiles);
    // The first load starts at creation, so the answer is on its way before a page asks.
    model->reload();
    return model;
}

// Owned titles get the only-downloaded step and an answer flagged as carrying marks.
BookListSetup ownedTitles(Query query) {
    BookListSetup setup;
    setup.query = daoQuery(query);
    setup.onlyDownloadedStep = true;
    setup.answerCarriesMarks = true;
    return setup;
}

// Kind-filtered lists; the caller says whether the answer carries marks: shop and discounted pass
// false, saved passes true.
BookListSetup kindTitles(Query query, bool answerCarriesMarks) {
    BookListSetup setup;
    setup.query = daoQuery(query);
    setup.kindSteps = true;
    setup.answerCarriesMarks = answerCarriesMarks;
    return setup;
}

} // namespace

BookListModel* books(BookPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("books"), ListHolderAccess::of(holder),
        [] { return ownedTitles(&BooksDao::getAllBooksPurchasedUpDesc); }, true);
}

BookListModel* readBooks(BookPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("readed"), ListHolderAccess::of(holder),
        [] {
            BookListSetup setup;
            setup.query = daoQuery(&BooksDao::getReadedBooks);
            setup.answerCarriesMarks = true;
            return setup;
        },
        true);
}

BookListModel* audiobooks(AudioPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("audiobooks"), ListHolderAccess::of(holder),
        [] { return ownedTitles(&BooksDao::getAllAudiosPurchasedUpDesc); }, true);
}

BookListModel* shop(ShopPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("shop"), ListHolderAccess::of(holder),
        [] {
            // Besides the full query, firstRows gives the model a query for only the first
            // unbought rows, through getFirstNotPurchased.
            BookListSetup list = kindTitles(&BooksDao::getAllNotPurchased, false);
            list.firstRows = [](int rows) {
                return runOnLibrary<Items>(
                    [rows](BooksDao* dao) { return dao->getFirstNotPurchased(rows); });
            };
            return list;
        },
        false);
}

BookListModel* discounted(DiscountedBooksPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("discounted"), ListHolderAccess::of(holder),
        [] { return kindTitles(&BooksDao::getDiscountedBooks, false); }, true);
}

BookListModel* saved(SavedBooksPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("saved"), ListHolderAccess::of(holder),
        [] { return kindTitles(&BooksDao::getSaved, true); }, true);
}

BookListModel* authorsTitles(const Author& author, AuthorsBooksProvider* holder) {
    // An author without a name searches with an empty pattern; the pattern is copied into the
    // lambdas, so the author need not outlive the model.
    const QString pattern = author.authorName.value_or(QString());
    return listOf(
        holder, QStringLiteral("titles"), ListHolderAccess::of(holder),
        [pattern] {
            BookListSetup list;
            list.query =
                libraryQuery([pattern](BooksDao* dao) { return dao->getAuthorsBooks(pattern); });
            list.kindSteps = true;
            // An author's titles have no only-Qavmirim step.
            list.onlyQavmirimStep = false;
            list.answerCarriesMarks = true;
            return list;
        },
        false);
}

BookListModel* category(Pages category, AllBooksPageProvider* holder) {
    return listOf(
        holder, QStringLiteral("titles"), ListHolderAccess::of(holder),
        [category] {
            BookListSetup list;
            list.query =
                libraryQuery([category](BooksDao* dao) { return categoryQuery(category, dao); });
            // The sort is read when the model is made; unlike the compact lists, no connection to
            // sortChanged is made for this model.
            list.fixedSort = AppSettingsNotifier::instance().getSort();
            return list;
        },
        false);
}

QString categoryTitle(Pages category) {
    return PageExtentions::getTitleText(category).value_or(QString());
}

AuthorListModel* authors(AuthorsProvider* holder) {
    // The empty name matches any object name, so a kept model is found by type alone and this
    // function makes at most one per holder.
    if (auto* kept = holder->findChild<AuthorListModel*>(QString(), Qt::FindDirectChildrenOnly))
        return kept;
    const QSet<QString> readTables{QStringLiteral("Author")};
    auto* model = new AuthorListModel(
        [] { return runOnLibrary<Author>([](BooksDao* dao) { return dao->getAllAuthors(); }); },
        readTables, holder, holder);
    // Unlike the title lists, the model receives every table change together with the set of
    // changed table names.
    QObject::connect(&DbSingleton::instance().tableChanges(), &DatabaseChanges::tablesChanged,
                     model, &AuthorListModel::libraryWrote);
    model->reload();
    return model;
}

namespace {

// Compact lists have no only-Qavmirim step and an answer flagged as carrying marks; callers add
// the sort and any first-rows query.
BookListSetup compactList(std::function<QCoro::Task<QList<Items>>()> query) {
    BookListSetup setup;
    setup.query = std::move(query);
    setup.onlyQavmirimStep = false;
    setup.answerCarriesMarks = true;
    return setup;
}

BookListModel* compactListOf(QObject* holder, const QString& name, ListHolderAccess access,
                             BookListSetup setup, bool followFiles) {
    const bool followsAppSort = setup.followsAppSort;
    BookListModel* model = listOf(
        holder, name, std::move(access), [&setup] { return setup; }, followFiles);
    // Qt::UniqueConnection keeps a model found again from being connected to sortChanged once more
    // on each call.
    if (followsAppSort)
        QObject::connect(&AppSettingsNotifier::instance(), &AppSettingsNotifier::sortChanged, model,
                         &BookListModel::arrange, Qt::UniqueConnection);
    return model;
}

} // namespace

BookListModel* shopStrip(ShopStrip strip, QObject* holder) {
    // Each of the four ShopStrip values sets a query and a name below.
    Query query = nullptr;
    QString name;
    switch (strip) {
    case ShopStrip::books:
        query = &BooksDao::getAllBooksNotPurchased;
        name = QStringLiteral("shopBooks");
        break;
    case ShopStrip::audiobooks:
        query = &BooksDao::getAllAudiosNOTPurchased;
        name = QStringLiteral("shopAudiobooks");
        break;
    case ShopStrip::seriesBooks:
        query = &BooksDao::getQoravel;
        name = QStringLiteral("seriesBooks");
        break;
    case ShopStrip::seriesAudiobooks:
        query = &BooksDao::getQoravelAudio;
        name = QStringLiteral("seriesAudiobooks");
        break;
    }
    BookListSetup setup = compactList(daoQuery(query));
    // Only the books strip follows the app-wide sort and has a first-rows query; the others are
    // fixed to the updated order.
    if (strip == ShopStrip::books) {
        setup.followsAppSort = true;
        setup.firstRows = [](int rows) {
            return runOnLibrary<Items>(
                [rows](BooksDao* dao) { return dao->getFirstBooksNotPurchased(rows); });
        };
    } else {
        setup.fixedSort = Sort::updated;
    }
    // The access names only the holder object; no onChanged hook is set.
    ListHolderAccess access;
    access.object = holder;
    return compactListOf(holder, name, std::move(access), std::move(setup), false);
}

BookListModel* compactCategory(Pages category, AllBooksPageProvider* holder) {
    // This is the public categoryQuery overload, which takes only the category and returns the
    // query function.
    BookListSetup setup = compactList(categoryQuery(category));
    setup.followsAppSort = true;
    BookListModel* model = compactListOf(holder, QStringLiteral("compactTitles"),
                                         ListHolderAccess::of(holder), std::move(setup), false);
    // A dynamic property marks that the selection link exists, so calling compactCategory again on
    // the same holder does not connect listShown twice.
    if (model->property("followedBySelection").toBool())
        return model;
    model->setProperty("followedBySelection", true);
    // Each time a list with an answer is shown, the holder's selection follows the shown titles;
    // before any answer nothing is passed.
    QObject::connect(model, &BookListModel::listShown, holder, [model, holder] {
        if (model->hasAnswer())
            holder->followListed(*model->shownList());
    });
    return model;
}

BookListModel* compactBooks(BookPageProvider* holder) {
    BookListSetup setup = compactList(daoQuery(&BooksDao::getAllBooksPurchasedUpDesc));
    setup.onlyDownloadedStep = true;
    return compactListOf(holder, QStringLiteral("compactBooks"), ListHolderAccess::of(holder),
                         std::move(setup), true);
}

BookListModel* compactAudiobooks(AudioPageProvider* holder) {
    BookListSetup setup = compactList(daoQuery(&BooksDao::getAllAudiosPurchasedUpDesc));
    setup.onlyDownloadedStep = true;
    return compactListOf(holder, QStringLiteral("compactAudiobooks"), ListHolderAccess::of(holder),
                         std::move(setup), true);
}

BookListModel* compactReadBooks(BookPageProvider* holder) {
    BookListSetup setup = compactList(daoQuery(&BooksDao::getReadedBooks));
    ListHolderAccess access;
    access.object = holder;
    // Only the holder and its onChanged hook are taken from what ListHolderAccess::of gives.
    access.onChanged = ListHolderAccess::of(holder).onChanged;
    return compactListOf(holder, QStringLiteral("compactReadBooks"), std::move(access),
                         std::move(setup), true);
}

BookListModel* compactDiscounted(QObject* holder) {
    BookListSetup setup = compactList(daoQuery(&BooksDao::getDiscountedBooks));
    setup.followsAppSort = true;
    ListHolderAccess access;
    access.object = holder;
    return compactListOf(holder, QStringLiteral("compactDiscounted"), std::move(access),
                         std::move(setup), false);
}

BookListModel* compactAuthorsTitles(const Author& author, QObject* holder) {
    const QString pattern = author.authorName.value_or(QString());
    BookListSetup setup = compactList(
        libraryQuery([pattern](BooksDao* dao) { return dao->getAuthorsBooks(pattern); }));
    setup.followsAppSort = true;
    ListHolderAccess access;
    access.object = holder;
    return compactListOf(holder, QStringLiteral("compactAuthorsTitles"), std::move(access),
                         std::move(setup), false);
}

std::function<QCoro::Task<QList<Items>>()> categoryQuery(Pages category) {
    return libraryQuery([category](BooksDao* dao) { return categoryQuery(category, dao); });
}

QCoro::Task<> markOpened(Items title) {
    // The store is awaited, so a failure to save the opened mark reaches the caller.
    auto storing = DbSingleton::instance().insertConfig(BookConfig::openedForUse(title));
    co_await std::move(storing);
}

QCoro::Task<> removeDownloaded(Items title) {
    // A title without an id uses 0 in the deletes below.
    const qint64 id = title.id.value_or(0);
    auto deleting = BookFileExtensions::deleteFile(title);
    co_await std::move(deleting);
    // The access object is fetched only after the files are deleted, so a failed file delete
    // leaves the local state untouched.
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    ConfigDao* config = DbSingleton::instance().configDao();
    if (!dao || !config)
        throw platform::SqlError(QStringLiteral("The library database is not open"));
    auto forgetting = config->deleteBook(id);
    co_await std::move(forgetting);
    // Any mtype other than exactly "book" counts as audio, so its stored chapters are deleted too.
    if (title.mtype != QStringLiteral("book")) {
        auto chapters = dao->deleteAudio(id);
        co_await std::move(chapters);
    }
}

QCoro::Task<> toggleSaved(Items title, QPointer<BookListModel> list) {
    // The toggled state comes from the title as passed; marked differs from it only in saved.
    const BookConfig config = BookConfig::savedToggled(title);
    Items marked = title;
    marked.saved = config.saved;
    // The list may be gone now or after the await; QPointer turns either case into a skipped
    // update.
    if (list)
        list->showMarks(marked);
    try {
        auto storing = DbSingleton::instance().insertConfig(config);
        co_await std::move(storing);
    } catch (...) {
        if (list)
            list->showMarks(title);
        throw;
    }
}

} // namespace zelvo::CatalogueLists
