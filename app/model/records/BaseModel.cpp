/*
 * Parses the media list answer: its items array, with each element read by Items::fromJson.
 */
#include "BaseModel.h"

#include "JsonFieldReader.h"

namespace zelvo {

BaseModel BaseModel::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "BaseModel");
    BaseModel record;
    record.items = fields.list<Items>("items");
    return record;
}

} // namespace zelvo
