#pragma once

#include "OptionalText.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// The descriptive part of a catalogue record; also a row of the Contents table. Every field is
// optional; fromJson throws ParseError on a value of the wrong JSON type.
struct Contents {
    std::optional<qint64> id;
    OptionalText lang;
    OptionalText mtype;
    OptionalText image;
    OptionalText thumb;
    OptionalText updated;
    OptionalText entered;
    OptionalText title;
    OptionalText friendlyUrl;
    OptionalText author;
    OptionalText releaseDate;
    OptionalText volume;
    OptionalText tableContents;
    OptionalText description;
    OptionalText contents;
    std::optional<qint64> categoryId;
    std::optional<qint64> authorId;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<Contents>& fields();
    static Contents fromJson(const QJsonObject& json);
    bool operator==(const Contents&) const = default;
};

} // namespace zelvo
