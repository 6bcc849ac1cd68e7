/*
 * Reads the registration answer from JSON: "success" as a boolean and "message" as text, with
 * errors naming the record "RegisterResponse".
 */
#include "RegisterResponse.h"

#include "JsonFieldReader.h"

namespace zelvo {

RegisterResponse RegisterResponse::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "RegisterResponse");
    RegisterResponse record;
    record.success = fields.boolean("success");
    record.message = fields.text("message");
    return record;
}

} // namespace zelvo
