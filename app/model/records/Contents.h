#pragma once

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
    std::optional<QString> lang;
    std::optional<QString> mtype;
    std::optional<QString> image;
    std::optional<QString> thumb;
    std::optional<QString> updated;
    std::optional<QString> entered;
    std::optional<QString> title;
    std::optional<QString> friendlyUrl;
    std::optional<QString> author;
    std::optional<QString> releaseDate;
    std::optional<QString> volume;
    std::optional<QString> tableContents;
    std::optional<QString> description;
    std::optional<QString> contents;
    std::optional<qint64> categoryId;
    std::optional<qint64> authorId;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<Contents>& fields();
    static Contents fromJson(const QJsonObject& json);
    bool operator==(const Contents&) const = default;
};

} // namespace zelvo
