/*
 * Parses the authors answer: its items array, with each element read by Author::fromJson.
 */
#include "Authors.h"

#include "JsonFieldReader.h"

namespace zelvo {

Authors Authors::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "Authors");
    Authors record;
    record.items = fields.list<Author>("items");
    return record;
}

} // namespace zelvo
