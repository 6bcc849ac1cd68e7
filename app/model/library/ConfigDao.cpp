#include "ConfigDao.h"

#include "CatalogueListCache.h"
#include "ColumnValues.h"
#include "platform/SqlDatabasePlugin.h"

namespace zelvo {

ConfigDao::ConfigDao(platform::SqlDatabasePlugin& sql, int database, CatalogueListCache& listCache)
    : sql_(sql), database_(database), listCache_(listCache) {}

QCoro::Task<> ConfigDao::insertConfig(BookConfig config) {
    listCache_.invalidate();
    const QVariantList arguments{config.bookId, columns::toSql(config.isfinished),
                                 columns::toSql(config.lastReading), columns::toSql(config.saved),
                                 config.time};
    co_await sql_.execute(database_,
                          QStringLiteral("INSERT OR REPLACE INTO `BookConfig` (`bookId`, "
                                         "`isfinished`, `lastReading`, `saved`, `time`) VALUES "
                                         "(?1, ?2, ?3, ?4, ?5)"),
                          arguments);
}

QCoro::Task<> ConfigDao::deleteBook(qint64 bookId) {
    listCache_.invalidate();
    const QVariantList arguments{bookId};
    co_await sql_.execute(database_, QStringLiteral("Delete FROM BookConfig where bookId =?1"),
                          arguments);
}

} // namespace zelvo
