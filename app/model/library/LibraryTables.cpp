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

const RecordTable<Items>& itemsTable() {
    static const RecordTable<Items> table("Items", {
                                                       {"id", &Items::id},
                                                       {"lang", &Items::lang},
                                                       {"mtype", &Items::mtype},
                                                       {"image", &Items::image},
                                                       {"thumb", &Items::thumb},
                                                       {"updated", &Items::updated},
                                                       {"entered", &Items::entered},
                                                       {"title", &Items::title},
                                                       {"friendlyUrl", &Items::friendlyUrl},
                                                       {"author", &Items::author},
                                                       {"releaseDate", &Items::releaseDate},
                                                       {"volume", &Items::volume},
                                                       {"tableContents", &Items::tableContents},
                                                       {"pricesum", &Items::pricesum},
                                                       {"oldPrice", &Items::oldPrice},
                                                       {"description", &Items::description},
                                                       {"contents", &Items::contents},
                                                       {"categoryId", &Items::categoryId},
                                                       {"purchased", &Items::purchased},
                                                       {"iscampaign", &Items::iscampaign},
                                                       {"read", &Items::read},
                                                       {"isfinished", &Items::isfinished},
                                                       {"lastReading", &Items::lastReading},
                                                       {"time", &Items::time},
                                                       {"authorId", &Items::authorId},
                                                       {"saved", &Items::saved},
                                                   });
    return table;
}

const RecordTable<Contents>& contentsTable() {
    static const RecordTable<Contents> table("Contents",
                                             {
                                                 {"id", &Contents::id},
                                                 {"lang", &Contents::lang},
                                                 {"mtype", &Contents::mtype},
                                                 {"image", &Contents::image},
                                                 {"thumb", &Contents::thumb},
                                                 {"updated", &Contents::updated},
                                                 {"entered", &Contents::entered},
                                                 {"title", &Contents::title},
                                                 {"friendlyUrl", &Contents::friendlyUrl},
                                                 {"author", &Contents::author},
                                                 {"releaseDate", &Contents::releaseDate},
                                                 {"volume", &Contents::volume},
                                                 {"tableContents", &Contents::tableContents},
                                                 {"description", &Contents::description},
                                                 {"contents", &Contents::contents},
                                                 {"categoryId", &Contents::categoryId},
                                                 {"authorId", &Contents::authorId},
                                             });
    return table;
}

const RecordTable<Author>& authorTable() {
    static const RecordTable<Author> table("Author",
                                           {
                                               {"id", &Author::id},
                                               {"authorName", &Author::authorName},
                                               {"photo", &Author::photo},
                                               {"thumb", &Author::thumb},
                                               {"content", &Author::content},
                                               {"bookCountRu", &Author::bookCountRu},
                                               {"bookCountUz", &Author::bookCountUz},
                                               {"bookCountQq", &Author::bookCountQq},
                                               {"audiobookCountUz", &Author::audiobookCountUz},
                                               {"audiobookCountRu", &Author::audiobookCountRu},
                                               {"audiobookCountQq", &Author::audiobookCountQq},
                                           });
    return table;
}

const RecordTable<AudiosModel>& audiosModelTable() {
    static const RecordTable<AudiosModel> table("AudiosModel",
                                                {
                                                    {"id", &AudiosModel::id},
                                                    {"lang", &AudiosModel::lang},
                                                    {"mtype", &AudiosModel::mtype},
                                                    {"image", &AudiosModel::image},
                                                    {"thumb", &AudiosModel::thumb},
                                                    {"updated", &AudiosModel::updated},
                                                    {"entered", &AudiosModel::entered},
                                                    {"title", &AudiosModel::title},
                                                    {"friendlyUrl", &AudiosModel::friendlyUrl},
                                                    {"authorId", &AudiosModel::authorId},
                                                    {"author", &AudiosModel::author},
                                                    {"releaseDate", &AudiosModel::releaseDate},
                                                    {"volume", &AudiosModel::volume},
                                                    {"tableContents", &AudiosModel::tableContents},
                                                    {"pricesum", &AudiosModel::pricesum},
                                                    {"oldPrice", &AudiosModel::oldPrice},
                                                    {"description", &AudiosModel::description},
                                                    {"contents", &AudiosModel::contents},
                                                    {"categoryId", &AudiosModel::categoryId},
                                                    {"purchased", &AudiosModel::purchased},
                                                    {"iscampaign", &AudiosModel::iscampaign},
                                                    {"items", &AudiosModel::items},
                                                });
    return table;
}

const RecordTable<BookKey>& bookKeyTable() {
    static const RecordTable<BookKey> table("BookKey", {
                                                           {"bookId", &BookKey::bookId},
                                                           {"tasIx", &BookKey::tasIx},
                                                           {"tasixUrl", &BookKey::tasixUrl},
                                                           {"awsUrl", &BookKey::awsUrl},
                                                       });
    return table;
}

} // namespace zelvo::library
