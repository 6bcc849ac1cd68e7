#pragma once

#include "AudioItem.h"
#include "JsonFieldReader.h"
#include "OptionalText.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <span>
#include <variant>

namespace zelvo {

// One field of a record: its key in the JSON answers, its column in the library table and the
// member that holds it. The member's type is the field's rule, both in JSON and in the table:
// - std::optional<qint64>: a JSON integer; an INTEGER column.
// - OptionalText: a JSON string; a TEXT column (an empty text is kept apart from none).
// - std::optional<bool>: a JSON boolean; an INTEGER column, 0 false and any other value true.
// - std::optional<QList<AudioItem>>: a JSON array of chapter objects; a TEXT column holding
//   that array as JSON text.
// - qint64: a value every record has; an INTEGER column that must not be NULL.
// A field whose record only the library stores has no JSON key (nullptr).
template <class Record> struct Field {
    using Integer = std::optional<qint64> Record::*;
    using Text = OptionalText Record::*;
    using Boolean = std::optional<bool> Record::*;
    using Chapters = std::optional<QList<AudioItem>> Record::*;
    using RequiredInteger = qint64 Record::*;
    using Member = std::variant<Integer, Text, Boolean, Chapters, RequiredInteger>;

    const char* jsonKey;
    const char* column;
    Member member;
};

// All fields of one record, in the order of its table's columns. `name` is both the record's
// name in error messages ("Items.price: expected ...") and the name of its table.
template <class Record> struct RecordFields {
    const char* name;
    std::span<const Field<Record>> fields;

    // Reads every field that has a JSON key, in list order; throws ParseError on the first value
    // of the wrong JSON type (JsonFieldReader has the rules).
    Record fromJson(const QJsonObject& json) const {
        const JsonFieldReader reader(json, name);
        Record record;
        for (const Field<Record>& field : fields) {
            if (field.jsonKey == nullptr)
                continue;
            std::visit([&](auto member) { reader.readInto(field.jsonKey, record.*member); },
                       field.member);
        }
        return record;
    }
};

} // namespace zelvo
