/*
 * Gives the descriptive catalogue record its field table and parses JSON through it; each entry
 * names the JSON key, the table column and the member it fills.
 */
#include "Contents.h"

#include "RecordFields.h"

namespace zelvo {

const RecordFields<Contents>& Contents::fields() {
    // Seventeen fields in column order. Unlike Items, author_id comes last here, and there are no
    // price, purchase or local-state columns, so a column list built for one table does not fit
    // the other.
    static constexpr Field<Contents> list[] = {
        {"id", "id", &Contents::id},
        {"lang", "lang", &Contents::lang},
        {"mtype", "mtype", &Contents::mtype},
        {"image", "image", &Contents::image},
        {"thumb", "thumb", &Contents::thumb},
        {"updated", "updated", &Contents::updated},
        {"entered", "entered", &Contents::entered},
        {"title", "title", &Contents::title},
        {"friendly_url", "friendlyUrl", &Contents::friendlyUrl},
        {"author", "author", &Contents::author},
        {"release_date", "releaseDate", &Contents::releaseDate},
        {"volume", "volume", &Contents::volume},
        {"table_contents", "tableContents", &Contents::tableContents},
        {"description", "description", &Contents::description},
        {"contents", "contents", &Contents::contents},
        {"category_id", "categoryId", &Contents::categoryId},
        {"author_id", "authorId", &Contents::authorId},
    };
    static constexpr RecordFields<Contents> record{"Contents", list};
    return record;
}

Contents Contents::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

} // namespace zelvo
