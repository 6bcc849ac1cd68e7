#pragma once

#include "AwaitTask.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/Contents.h"
#include "records/Items.h"

namespace zelvo::testing {

// Stores `count` books for sale in the library, numbered from `firstId`, titled
// `titlePattern` with their index for "%1".
inline void storeShopTitles(int count, qint64 firstId, const QString& titlePattern) {
    QList<Items> rows;
    QList<Contents> descriptive;
    for (int index = 0; index < count; ++index) {
        Items row;
        row.id = firstId + index;
        row.title = titlePattern.arg(index);
        row.purchased = 0;
        rows << row;
        Contents content;
        content.id = row.id;
        content.title = row.title;
        content.mtype = QStringLiteral("book");
        content.lang = QStringLiteral("uz");
        descriptive << content;
    }
    BooksDao* dao = await(DbSingleton::instance().getDb());
    await(dao->insertList(rows));
    await(dao->insertListContents(descriptive));
}

} // namespace zelvo::testing
