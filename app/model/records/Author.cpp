#include "Author.h"

#include "JsonFieldReader.h"

namespace zelvo {

Author Author::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "Author");
    Author record;
    record.id = fields.integer("id");
    record.authorName = fields.text("author_name");
    record.photo = fields.text("photo");
    record.thumb = fields.text("thumb");
    record.content = fields.text("content");
    record.bookCountRu = fields.text("book_count_ru");
    record.bookCountUz = fields.text("book_count_uz");
    record.bookCountQq = fields.text("book_count_qq");
    record.audiobookCountUz = fields.text("audiobook_count_uz");
    record.audiobookCountRu = fields.text("audiobook_count_ru");
    record.audiobookCountQq = fields.text("audiobook_count_qq");
    return record;
}

} // namespace zelvo
