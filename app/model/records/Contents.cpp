#include "Contents.h"

#include "JsonFieldReader.h"

namespace zelvo {

Contents Contents::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "Contents");
    Contents record;
    record.id = fields.integer("id");
    record.lang = fields.text("lang");
    record.mtype = fields.text("mtype");
    record.image = fields.text("image");
    record.thumb = fields.text("thumb");
    record.updated = fields.text("updated");
    record.entered = fields.text("entered");
    record.title = fields.text("title");
    record.friendlyUrl = fields.text("friendly_url");
    record.author = fields.text("author");
    record.releaseDate = fields.text("release_date");
    record.volume = fields.text("volume");
    record.tableContents = fields.text("table_contents");
    record.description = fields.text("description");
    record.contents = fields.text("contents");
    record.categoryId = fields.integer("category_id");
    record.authorId = fields.integer("author_id");
    return record;
}

} // namespace zelvo
