/*
 * Describes the row "qavmirim" through a constant field table, which RecordFields uses to read the
 * row map strictly. The table's name "qavmirim" starts every error message, for example
 * "qavmirim.title: expected ...".
 */
#include "QavmirimModel.h"

#include "records/RecordFields.h"

namespace zelvo {

const RecordFields<QavmirimModel>& QavmirimModel::fields() {
    // The JSON keys and the column names are the same, since the row map is built from the column
    // names.
    static constexpr Field<QavmirimModel> list[] = {
        {"id", "id", &QavmirimModel::id},
        {"title", "title", &QavmirimModel::title},
        {"text", "text", &QavmirimModel::text},
    };
    static constexpr RecordFields<QavmirimModel> record{"qavmirim", list};
    return record;
}

QavmirimModel QavmirimModel::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

// Writes only the members that are set, so toJson and fromJson give back an equal record.
QJsonObject QavmirimModel::toJson() const {
    QJsonObject json;
    if (id)
        json.insert(QStringLiteral("id"), *id);
    if (title)
        json.insert(QStringLiteral("title"), *title);
    if (text)
        json.insert(QStringLiteral("text"), *text);
    return json;
}

} // namespace zelvo
