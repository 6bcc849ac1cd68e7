/*
 * Describes the download record's fields for both JSON and the table, and picks the mirror URL to
 * download from.
 */
#include "BookKey.h"

#include "RecordFields.h"

namespace zelvo {

const RecordFields<BookKey>& BookKey::fields() {
    static constexpr Field<BookKey> list[] = {
        {"bookId", "bookId", &BookKey::bookId},
        {"tas_ix", "tasIx", &BookKey::tasIx},
        {"tasix_url", "tasixUrl", &BookKey::tasixUrl},
        {"aws_url", "awsUrl", &BookKey::awsUrl},
    };
    static constexpr RecordFields<BookKey> record{"BookKey", list};
    return record;
}

BookKey BookKey::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

QString BookKey::downloadUrl() const {
    // An unset tasIx picks the first mirror, as true does. For example, tasIx unset with tasixUrl
    // "a" and awsUrl "b" gives "a", while tasIx false gives "b", or an empty string if awsUrl is
    // unset.
    const bool fromFirstMirror = tasIx.value_or(true);
    return (fromFirstMirror ? tasixUrl : awsUrl).value_or(QString());
}

} // namespace zelvo
