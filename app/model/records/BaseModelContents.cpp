/*
 * Parses the descriptive records answer, whose items array holds objects that are each read by
 * Contents::fromJson; an absent or null array stays unset.
 */
#include "BaseModelContents.h"

#include "JsonFieldReader.h"

namespace zelvo {

BaseModelContents BaseModelContents::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "BaseModelContents");
    BaseModelContents record;
    record.items = fields.list<Contents>("items");
    return record;
}

} // namespace zelvo
