/*
 * Fetches an audiobook's library record for the player page, yielding nothing when the library is
 * closed or does not hold the book.
 */
#include "LoadedAudiobook.h"

#include "PlayerLogging.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"

namespace zelvo::LoadedAudiobook {

QCoro::Task<std::optional<Items>> record(qint64 audiobookId) {
    BooksDao* books = DbSingleton::instance().booksDao();
    if (!books) {
        qCInfo(logPlayer) << "The library is not open: the player page stays closed";
        co_return std::nullopt;
    }
    // The record is passed on unchanged; only its absence adds a log line.
    std::optional<Items> stored = co_await books->getBook(audiobookId);
    if (!stored)
        qCInfo(logPlayer) << "Audiobook" << audiobookId << "is not in the library";
    co_return stored;
}

} // namespace zelvo::LoadedAudiobook
