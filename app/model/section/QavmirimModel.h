#pragma once

#include "records/OptionalText.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// One text about the section's author, a row of the section database's table "qavmirim".
// fromJson reads the row map strictly (ParseError on a value of another kind).
struct QavmirimModel {
    std::optional<qint64> id;
    OptionalText title;
    OptionalText text;

    static const RecordFields<QavmirimModel>& fields();
    static QavmirimModel fromJson(const QJsonObject& json);
    // The row map again; absent values are left out.
    QJsonObject toJson() const;
    bool operator==(const QavmirimModel&) const = default;
};

} // namespace zelvo
