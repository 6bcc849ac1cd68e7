/*
 * Writes test works into the library database, two rows each. The catalogue row is unpurchased,
 * unread and priced "0". The descriptive row takes the work's language, type, title, author id and
 * date, used for both updated and entered, with a fixed author name and category 1. Throws if no
 * database object comes back.
 */
#include "SectionFixture.h"

#include "AwaitTask.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/Contents.h"

#include <stdexcept>

namespace zelvo::testing {

void storeWorks(const QList<Work>& works) {
    QList<Items> rows;
    QList<Contents> descriptive;
    for (const Work& work : works) {
        Items row;
        row.id = work.id;
        row.title = work.title;
        row.purchased = 0;
        row.read = false;
        row.pricesum = QStringLiteral("0");
        rows << row;
        Contents content;
        content.id = work.id;
        content.lang = work.lang;
        content.mtype = work.mtype;
        content.title = work.title;
        content.author = QStringLiteral("Муаллиф");
        content.authorId = work.authorId;
        content.categoryId = 1;
        content.updated = work.updated;
        content.entered = work.updated;
        descriptive << content;
    }
    BooksDao* dao = await(DbSingleton::instance().getDb());
    if (!dao)
        throw std::runtime_error("no library database");
    await(dao->insertList(rows));
    await(dao->insertListContents(descriptive));
}

} // namespace zelvo::testing
