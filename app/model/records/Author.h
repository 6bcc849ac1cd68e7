#pragma once

#include "OptionalText.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// One author; the six counts are decimal numbers as text, kept and not shown. Every field is
// optional; fromJson throws ParseError on a value of the wrong JSON type.
struct Author {
    std::optional<qint64> id;
    OptionalText authorName;
    OptionalText photo;
    OptionalText thumb;
    OptionalText content;
    OptionalText bookCountRu;
    OptionalText bookCountUz;
    OptionalText bookCountQq;
    OptionalText audiobookCountUz;
    OptionalText audiobookCountRu;
    OptionalText audiobookCountQq;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<Author>& fields();
    static Author fromJson(const QJsonObject& json);
    bool operator==(const Author&) const = default;
};

} // namespace zelvo
