/*
 * Turns catalogue, chapter, author and order records into the JSON objects the endpoints send,
 * building every file address from the base URL given at construction. title is the core form: an
 * optional field set filters its keys, and the user pointer supplies purchased and read, which are
 * 0 and false when it is null. audiobook reuses title with every key, drops read and can add the
 * chapter list. order looks each bought id up in the catalogue to describe the item.
 */
#include "CatalogueJson.h"

#include <QJsonArray>

namespace zelvo::devserver {
namespace {

// Text keys are left out rather than sent empty, following the rule on TitleRecord.
void insertText(QJsonObject& object, const char* key, const QString& value) {
    if (!value.isEmpty())
        object.insert(QLatin1String(key), value);
}

} // namespace

// Parts are split on commas, empty ones dropped and the rest trimmed, so "id, title," gives {id,
// title}; when nothing remains the result is nullopt, which means every key.
CatalogueJson::Fields CatalogueJson::parseFields(const QString& text) {
    QSet<QString> names;
    for (const QString& name : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.insert(name.trimmed());
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

QString CatalogueJson::coverUrl(const TitleRecord& title, bool thumbnail) const {
    // For title 42 this gives <base>/files/covers/42.png, or 42-thumb.png for the thumbnail.
    return QStringLiteral("%1/files/covers/%2%3.png")
        .arg(baseUrl_)
        .arg(title.id)
        .arg(thumbnail ? QStringLiteral("-thumb") : QString());
}

QString CatalogueJson::bookUrl(const QString& mirror, const TitleRecord& title) const {
    // The two-argument arg fills %1 and %2 with the base and the mirror, then the id fills %3,
    // giving <base>/mirror/aws/books/42.db.
    return QStringLiteral("%1/mirror/%2/books/%3.db").arg(baseUrl_, mirror).arg(title.id);
}

QString CatalogueJson::chapterUrl(const QString& mirror, const ChapterRecord& chapter) const {
    return QStringLiteral("%1/mirror/%2/audio/%3.mp3").arg(baseUrl_, mirror).arg(chapter.id);
}

QJsonObject CatalogueJson::title(const TitleRecord& title, const UserRecord* user,
                                 const Fields& fields) const {
    // With no field set every key is wanted; otherwise only the listed names are.
    const auto wanted = [&fields](const char* key) {
        return !fields || fields->contains(QLatin1String(key));
    };
    QJsonObject object;
    const auto put = [&](const char* key, const QJsonValue& value) {
        if (wanted(key))
            object.insert(QLatin1String(key), value);
    };
    // lang and old_price are also dropped when empty, even if selected; the other keys are sent as
    // they are, empty strings included.
    const auto putText = [&](const char* key, const QString& value) {
        if (wanted(key) && !value.isEmpty())
            object.insert(QLatin1String(key), value);
    };
    put("id", title.id);
    putText("lang", title.lang);
    put("mtype", title.mtype);
    put("image", coverUrl(title, false));
    put("thumb", coverUrl(title, true));
    put("updated", title.updated);
    put("entered", title.entered);
    put("title", title.title);
    put("friendly_url", title.friendlyUrl);
    put("author", title.author);
    put("release_date", title.releaseDate);
    put("volume", title.volume);
    put("table_contents", title.tableContents);
    put("pricesum", title.pricesum);
    putText("old_price", title.oldPrice);
    put("description", title.description);
    put("contents", title.contents);
    put("category_id", title.categoryId);
    // purchased is sent as the number 1 or 0 while read is a boolean; a null user counts as signed
    // out.
    put("purchased", user && user->purchased.contains(title.id) ? 1 : 0);
    put("iscampaign", title.campaign);
    put("read", user && user->read.contains(title.id));
    put("author_id", title.authorId);
    return object;
}

QJsonObject CatalogueJson::audiobook(const TitleRecord& title, const UserRecord* user,
                                     bool withItems) const {
    // Every key is built first and read is removed afterwards, so audiobook objects never carry
    // it, whoever the user is.
    QJsonObject object = this->title(title, user, std::nullopt);
    object.remove(QStringLiteral("read"));
    if (withItems) {
        QJsonArray items;
        for (const ChapterRecord& chapter : title.chapters)
            items.append(this->chapter(chapter));
        object.insert(QStringLiteral("items"), items);
    }
    return object;
}

QJsonObject CatalogueJson::chapter(const ChapterRecord& chapter) const {
    // Each chapter carries its addresses on both mirrors, tasix and aws, next to its tas_ix flag.
    return {{QStringLiteral("id"), chapter.id},
            {QStringLiteral("title"), chapter.title},
            {QStringLiteral("file_size"), chapter.fileSize},
            {QStringLiteral("second"), chapter.seconds},
            {QStringLiteral("order"), chapter.order},
            {QStringLiteral("tas_ix"), chapter.tasIx},
            {QStringLiteral("tasix_url"), chapterUrl(QStringLiteral("tasix"), chapter)},
            {QStringLiteral("aws_url"), chapterUrl(QStringLiteral("aws"), chapter)}};
}

QJsonObject CatalogueJson::author(const AuthorRecord& author) const {
    // photo and thumb point at the same image, and the counts are sent as strings.
    QJsonObject object{
        {QStringLiteral("id"), author.id},
        {QStringLiteral("author_name"), author.name},
        {QStringLiteral("photo"),
         QStringLiteral("%1/files/authors/%2.png").arg(baseUrl_).arg(author.id)},
        {QStringLiteral("thumb"),
         QStringLiteral("%1/files/authors/%2.png").arg(baseUrl_).arg(author.id)},
        {QStringLiteral("content"), author.content},
        {QStringLiteral("book_count_ru"), QString::number(author.bookCountRu)},
        {QStringLiteral("book_count_uz"), QString::number(author.bookCountUz)},
        {QStringLiteral("book_count_qq"), QString::number(author.bookCountQq)},
        {QStringLiteral("audiobook_count_uz"), QString::number(author.audiobookCountUz)},
        {QStringLiteral("audiobook_count_ru"), QString::number(author.audiobookCountRu)},
        {QStringLiteral("audiobook_count_qq"), QString::number(author.audiobookCountQq)}};
    return object;
}

QJsonObject CatalogueJson::downloadRecord(const TitleRecord& title) const {
    // tas_ix takes the title's bookTasIx flag, and both mirror addresses point at the title's .db
    // file.
    return {{QStringLiteral("bookId"), title.id},
            {QStringLiteral("tas_ix"), title.bookTasIx},
            {QStringLiteral("tasix_url"), bookUrl(QStringLiteral("tasix"), title)},
            {QStringLiteral("aws_url"), bookUrl(QStringLiteral("aws"), title)}};
}

QJsonObject CatalogueJson::order(const OrderRecord& order, const Catalogue& catalogue) const {
    QJsonArray media;
    // Ids the catalogue does not know are dropped, so media can list fewer items than the order
    // holds.
    for (const int id : order.mediaIds) {
        const TitleRecord* title = catalogue.title(id);
        if (!title)
            continue;
        QJsonObject item{{QStringLiteral("media_id"), id},
                         {QStringLiteral("mtype"), title->mtype},
                         {QStringLiteral("image"), coverUrl(*title, false)},
                         {QStringLiteral("thumb"), coverUrl(*title, true)},
                         {QStringLiteral("title"), title->title},
                         {QStringLiteral("price"), title->pricesum},
                         {QStringLiteral("author"), title->author}};
        // Goes through insertText, so an empty language leaves the key out, as in title.
        insertText(item, "lang", title->lang);
        media.append(item);
    }
    return {{QStringLiteral("entered"), order.entered},
            {QStringLiteral("order_id"), order.orderId},
            {QStringLiteral("transaction_id"), order.transactionId},
            {QStringLiteral("paysys"), order.paysys},
            {QStringLiteral("transaction_amount"), order.amount},
            {QStringLiteral("media"), media}};
}

} // namespace zelvo::devserver
