#include "LibraryTables.h"

namespace zelvo::library {

const QStringList& createStatements() {
    static const QStringList statements{
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS `Items` (`id` INTEGER, `lang` TEXT, `mtype` TEXT, `image` "
            "TEXT, `thumb` TEXT, `updated` TEXT, `entered` TEXT, `title` TEXT, `friendlyUrl` TEXT, "
            "`author` TEXT, `releaseDate` TEXT, `volume` TEXT, `tableContents` TEXT, `pricesum` "
            "TEXT, `oldPrice` TEXT, `description` TEXT, `contents` TEXT, `categoryId` INTEGER, "
            "`purchased` INTEGER, `iscampaign` INTEGER, `read` INTEGER, `isfinished` INTEGER, "
            "`lastReading` INTEGER, `time` INTEGER, `authorId` INTEGER, `saved` INTEGER, PRIMARY "
            "KEY (`id`))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS `BookKey` (`bookId` INTEGER, `tasIx` INTEGER, "
                       "`tasixUrl` TEXT, `awsUrl` TEXT, PRIMARY KEY (`bookId`))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS `Contents` (`id` INTEGER, `lang` TEXT, `mtype` "
                       "TEXT, `image` TEXT, `thumb` TEXT, `updated` TEXT, `entered` TEXT, `title` "
                       "TEXT, `friendlyUrl` TEXT, `author` TEXT, `releaseDate` TEXT, `volume` "
                       "TEXT, `tableContents` TEXT, `description` TEXT, `contents` TEXT, "
                       "`categoryId` INTEGER, `authorId` INTEGER, PRIMARY KEY (`id`))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS `Author` (`id` INTEGER, `authorName` TEXT, "
                       "`photo` TEXT, `thumb` TEXT, `content` TEXT, `bookCountRu` TEXT, "
                       "`bookCountUz` TEXT, `bookCountQq` TEXT, `audiobookCountUz` TEXT, "
                       "`audiobookCountRu` TEXT, `audiobookCountQq` TEXT, PRIMARY KEY (`id`))"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS `BookConfig` (`bookId` INTEGER, `isfinished` INTEGER, "
            "`lastReading` INTEGER, `saved` INTEGER, `time` INTEGER, PRIMARY KEY (`bookId`))"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS `AudiosModel` (`id` INTEGER, `lang` TEXT, `mtype` TEXT, "
            "`image` TEXT, `thumb` TEXT, `updated` TEXT, `entered` TEXT, `title` TEXT, "
            "`friendlyUrl` TEXT, `authorId` INTEGER, `author` TEXT, `releaseDate` TEXT, `volume` "
            "TEXT, `tableContents` TEXT, `pricesum` TEXT, `oldPrice` TEXT, `description` TEXT, "
            "`contents` TEXT, `categoryId` INTEGER, `purchased` INTEGER, `iscampaign` INTEGER, "
            "`items` TEXT, PRIMARY KEY (`id`))"),
    };
    return statements;
}

const QStringList& indexStatements() {
    static const QStringList statements{
        // The first index was ascending: SQLite walked it backwards for "updated DESC", which
        // gave titles of one update time in reverse order.
        QStringLiteral("DROP INDEX IF EXISTS `index_Items_updated`"),
        // Every catalogue list is read "ORDER BY updated DESC", which names the title row's own
        // update time: with this index the rows are walked in that order instead of being
        // sorted whole, descriptions and all, at every query. The catalogue's answers leave that
        // column empty, so the walk gives the table's order, and each list is then sorted by
        // the descriptive row's time once read. Declared descending, so that it is walked
        // forwards and titles of one update time keep the order of the table, as a sort of the
        // whole table gives them.
        QStringLiteral("CREATE INDEX IF NOT EXISTS `index_Items_updated_desc` ON `Items` "
                       "(`updated` DESC)"),
        // The section's strips list one author's books and audiobooks: with this index their
        // few rows are found directly instead of walking the whole catalogue in update order.
        QStringLiteral("CREATE INDEX IF NOT EXISTS `index_Contents_authorId_mtype` ON `Contents` "
                       "(`authorId`, `mtype`)"),
        // A list's first rows are read newest first by the descriptive row's update time, the
        // one the lists show: with this index the shop's first screenful is found without
        // sorting the whole catalogue.
        QStringLiteral("CREATE INDEX IF NOT EXISTS `index_Contents_updated_desc` ON `Contents` "
                       "(`updated` DESC)"),
    };
    return statements;
}

const QSet<QString>& placingColumns() {
    // "ORDER BY updated / entered / bookConfig.time" and the indexes' columns. The rowids are
    // not among them: a row added or removed under a title's id makes the title enter or leave
    // a list, or changes only the values of a left-joined table, which never leads a list's walk.
    static const QSet<QString> columns{QStringLiteral("updated"), QStringLiteral("entered"),
                                       QStringLiteral("time"), QStringLiteral("authorid"),
                                       QStringLiteral("mtype")};
    return columns;
}

namespace {

template <class Record> const RecordTable<Record>& tableOf() {
    static const RecordTable<Record> table(Record::fields());
    return table;
}

} // namespace

const RecordTable<Items>& itemsTable() {
    return tableOf<Items>();
}

const RecordTable<Contents>& contentsTable() {
    return tableOf<Contents>();
}

const RecordTable<Author>& authorTable() {
    return tableOf<Author>();
}

const RecordTable<AudiosModel>& audiosModelTable() {
    return tableOf<AudiosModel>();
}

const RecordTable<BookKey>& bookKeyTable() {
    return tableOf<BookKey>();
}

const RecordTable<BookConfig>& bookConfigTable() {
    return tableOf<BookConfig>();
}

} // namespace zelvo::library
