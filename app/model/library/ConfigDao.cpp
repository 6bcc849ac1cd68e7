/*
 * Writes and deletes a title's stored state in the BookConfig table through the library database's
 * execute, one statement per call.
 */
#include "ConfigDao.h"

#include "AppDatabase.h"
#include "ColumnValues.h"

namespace zelvo {

ConfigDao::ConfigDao(AppDatabase& database) : database_(database) {}

QCoro::Task<> ConfigDao::insertConfig(BookConfig config) {
    // Unset optional fields go through toSql and bind as NULL. INSERT OR REPLACE is keyed on
    // bookId, so a second insert for one title replaces its whole row.
    const QVariantList arguments{config.bookId, columns::toSql(config.isfinished),
                                 columns::toSql(config.lastReading), columns::toSql(config.saved),
                                 config.time};
    co_await database_.execute(
        QStringLiteral("INSERT OR REPLACE INTO `BookConfig` (`bookId`, "
                       "`isfinished`, `lastReading`, `saved`, `time`) VALUES "
                       "(?1, ?2, ?3, ?4, ?5)"),
        arguments);
}

QCoro::Task<> ConfigDao::deleteBook(qint64 bookId) {
    const QVariantList arguments{bookId};
    co_await database_.execute(QStringLiteral("Delete FROM BookConfig where bookId =?1"),
                               arguments);
}

} // namespace zelvo
