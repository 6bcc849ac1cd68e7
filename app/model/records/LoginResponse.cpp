/*
 * Fills a LoginResponse from a parsed object through JsonFieldReader, which is given the record's
 * name. Each snake_case key, such as first_name, is read into its field with the reader call for
 * its type.
 */
#include "LoginResponse.h"

#include "JsonFieldReader.h"

namespace zelvo {

LoginResponse LoginResponse::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "LoginResponse");
    LoginResponse record;
    record.success = fields.boolean("success");
    record.token = fields.text("token");
    record.code = fields.integer("code");
    record.message = fields.text("message");
    record.username = fields.text("username");
    record.firstName = fields.text("first_name");
    record.lastName = fields.text("last_name");
    return record;
}

} // namespace zelvo
