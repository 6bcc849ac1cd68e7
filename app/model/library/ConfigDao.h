#pragma once

#include "records/BookConfig.h"

#include <QCoroTask>

namespace zelvo {

namespace platform {
class SqlDatabasePlugin;
}

// The local-state access object of the library database. Writes publish nothing.
class CatalogueListCache;

class ConfigDao {
public:
    ConfigDao(platform::SqlDatabasePlugin& sql, int database, CatalogueListCache& listCache);

    // Replaces the title's whole row: fields the record leaves unset become NULL.
    QCoro::Task<> insertConfig(BookConfig config);
    QCoro::Task<> deleteBook(qint64 bookId);

private:
    platform::SqlDatabasePlugin& sql_;
    int database_;
    CatalogueListCache& listCache_;
};

} // namespace zelvo
