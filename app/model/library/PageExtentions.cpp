/*
 * Maps each page of the shop and library to its translated heading and to the BooksDao list query
 * that fills it; pages without an entry get no heading or no list.
 */
#include "PageExtentions.h"

#include "BooksDao.h"
#include "DbSingleton.h"

namespace zelvo {

std::optional<QString> PageExtentions::getTitleText(Pages page) {
    switch (page) {
    case Pages::allBooks:
        return qtTrId("shop.books");
    case Pages::allAudios:
        return qtTrId("shop.audiobooks");
    case Pages::qvBooks:
        return qtTrId("shop.qvb_all");
    case Pages::qvAudios:
        return qtTrId("shop.qva_all");
    case Pages::qavmirBooks:
        return qtTrId("qavmirim.books");
    case Pages::qavmirAudio:
        return qtTrId("qavmirim.audiobooks");
    case Pages::shop:
    case Pages::audio:
    case Pages::book:
    case Pages::authorsBook:
        return std::nullopt;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

} // namespace zelvo

namespace zelvo {
namespace {

using ListQuery = QCoro::Task<QList<Items>> (BooksDao::*)();

ListQuery queryOf(Pages page) {
    switch (page) {
    case Pages::allBooks:
        return &BooksDao::getAllBooksNotPurchased;
    case Pages::allAudios:
        return &BooksDao::getAllAudiosNOTPurchased;
    case Pages::qvBooks:
        return &BooksDao::getQoravel;
    case Pages::qvAudios:
        return &BooksDao::getQoravelAudio;
    case Pages::shop:
        return &BooksDao::getAllNotPurchased;
    case Pages::audio:
        return &BooksDao::getAllAudiosPurchasedUpDesc;
    case Pages::book:
        return &BooksDao::getAllBooksPurchasedUpDesc;
    case Pages::qavmirBooks:
        return &BooksDao::getQavmirimBooks;
    case Pages::qavmirAudio:
        return &BooksDao::getQavmirimAudios;
    // authorsBook has no list query here, so getQuery gives no list for it.
    case Pages::authorsBook:
        return nullptr;
    }
    return nullptr;
}

} // namespace

QCoro::Task<std::optional<QList<Items>>> PageExtentions::getQuery(Pages page, DbSingleton& db) {
    // Not a coroutine, so the access object is read at the call. It is null until the database has
    // been opened, which this never does, and the answer is then no list.
    return getQuery(page, db.booksDao());
}

QCoro::Task<std::optional<QList<Items>>> PageExtentions::getQuery(Pages page, BooksDao* dao) {
    const ListQuery query = queryOf(page);
    if (!query || !dao)
        co_return std::nullopt;
    // An empty list from the query stays a list; nullopt only means there was no query or no
    // access object.
    co_return co_await (dao->*query)();
}

} // namespace zelvo
