/*
 * Converts one chapter record between a JSON object and JSON bytes, using the same keys in both
 * directions. fromJson reads each key through a JsonFieldReader, which throws ParseError on a
 * mistyped value; toJson chains a JsonObjectWriter in the same key order.
 */
#include "AudioItem.h"

#include "JsonFieldReader.h"
#include "JsonObjectWriter.h"

namespace zelvo {

AudioItem AudioItem::fromJson(const QJsonObject& json) {
    // The name given here prefixes every error message, as in "AudioItem.file_size: expected an
    // integer, got a string".
    const JsonFieldReader fields(json, "AudioItem");
    AudioItem record;
    record.id = fields.integer("id");
    record.title = fields.text("title");
    record.fileSize = fields.integer("file_size");
    record.second = fields.integer("second");
    record.order = fields.integer("order");
    record.tasIx = fields.boolean("tas_ix");
    record.tasixUrl = fields.text("tasix_url");
    record.awsUrl = fields.text("aws_url");
    return record;
}

QByteArray AudioItem::toJson() const {
    return JsonObjectWriter()
        .integer("id", id)
        .text("title", title)
        .integer("file_size", fileSize)
        .integer("second", second)
        .integer("order", order)
        .boolean("tas_ix", tasIx)
        .text("tasix_url", tasixUrl)
        .text("aws_url", awsUrl)
        .finish();
}

} // namespace zelvo
