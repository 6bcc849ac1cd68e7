#include "BookKey.h"

#include "JsonFieldReader.h"

namespace zelvo {

BookKey BookKey::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "BookKey");
    BookKey record;
    record.bookId = fields.integer("bookId");
    record.tasIx = fields.boolean("tas_ix");
    record.tasixUrl = fields.text("tasix_url");
    record.awsUrl = fields.text("aws_url");
    return record;
}

QString BookKey::downloadUrl() const {
    const bool fromFirstMirror = tasIx.value_or(true);
    return (fromFirstMirror ? tasixUrl : awsUrl).value_or(QString());
}

} // namespace zelvo
