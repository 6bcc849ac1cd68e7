/*
 * Gives the author record its field table, mapping each snake-case JSON key to its camel-case
 * column and member, and parses JSON through that table.
 */
#include "Author.h"

#include "RecordFields.h"

namespace zelvo {

const RecordFields<Author>& Author::fields() {
    // The six counts are OptionalText and are read as strings, so a JSON number in their place
    // throws ParseError instead of being converted.
    static constexpr Field<Author> list[] = {
        {"id", "id", &Author::id},
        {"author_name", "authorName", &Author::authorName},
        {"photo", "photo", &Author::photo},
        {"thumb", "thumb", &Author::thumb},
        {"content", "content", &Author::content},
        {"book_count_ru", "bookCountRu", &Author::bookCountRu},
        {"book_count_uz", "bookCountUz", &Author::bookCountUz},
        {"book_count_qq", "bookCountQq", &Author::bookCountQq},
        {"audiobook_count_uz", "audiobookCountUz", &Author::audiobookCountUz},
        {"audiobook_count_ru", "audiobookCountRu", &Author::audiobookCountRu},
        {"audiobook_count_qq", "audiobookCountQq", &Author::audiobookCountQq},
    };
    static constexpr RecordFields<Author> record{"Author", list};
    return record;
}

Author Author::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

} // namespace zelvo
