#pragma once

#include "records/BookConfig.h"

#include <QCoroTask>

namespace zelvo {

class AppDatabase;

// The local-state access object of the library database.
class ConfigDao {
public:
    explicit ConfigDao(AppDatabase& database);

    // Replaces the title's whole row: fields the record leaves unset become NULL.
    QCoro::Task<> insertConfig(BookConfig config);
    QCoro::Task<> deleteBook(qint64 bookId);

private:
    AppDatabase& database_;
};

} // namespace zelvo
