/*
 * Reads the order history's items list through JsonFieldReader, with each element read as a
 * PaymentsOrder.
 */
#include "PaymentsModel.h"

#include "JsonFieldReader.h"

namespace zelvo {

PaymentsModel PaymentsModel::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "PaymentsModel");
    PaymentsModel record;
    record.items = fields.list<PaymentsOrder>("items");
    return record;
}

} // namespace zelvo
