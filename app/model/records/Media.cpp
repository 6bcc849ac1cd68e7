/*
 * Fills a Media from a parsed object through JsonFieldReader. media_id is read with number() into
 * a double, while every other field, price included, is read as text.
 */
#include "Media.h"

#include "JsonFieldReader.h"

namespace zelvo {

Media Media::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "Media");
    Media record;
    record.mediaId = fields.number("media_id");
    record.mtype = fields.text("mtype");
    record.lang = fields.text("lang");
    record.image = fields.text("image");
    record.thumb = fields.text("thumb");
    record.title = fields.text("title");
    record.price = fields.text("price");
    record.author = fields.text("author");
    return record;
}

} // namespace zelvo
