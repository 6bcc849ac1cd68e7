#pragma once

#include "settings/Pages.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zelvo {

class BooksDao;
class DbSingleton;

class PageExtentions {
public:
    PageExtentions() = delete;

    static constexpr std::array<Pages, 10> values{
        Pages::allBooks,    Pages::allAudios,  Pages::qvBooks, Pages::qvAudios,
        Pages::shop,        Pages::audio,      Pages::book,    Pages::qavmirBooks,
        Pages::qavmirAudio, Pages::authorsBook};

    // The translated title of the category's show-all page; nothing for the categories that only
    // name a list's settings (`shop`, `audio`, `book`) and for `authorsBook`.
    static std::optional<QString> getTitleText(Pages page);

    // The rows of the category's library query. Nothing for `authorsBook`, which has no query,
    // and nothing while the access point has no open database yet: the page asks again when it
    // is next rebuilt. Fails with the database's error when the query fails.
    static QCoro::Task<std::optional<QList<Items>>> getQuery(Pages page, DbSingleton& db);
    // The same through a given catalogue access object (none: nothing).
    static QCoro::Task<std::optional<QList<Items>>> getQuery(Pages page, BooksDao* dao);
};

} // namespace zelvo
