#pragma once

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
    std::optional<QString> authorName;
    std::optional<QString> photo;
    std::optional<QString> thumb;
    std::optional<QString> content;
    std::optional<QString> bookCountRu;
    std::optional<QString> bookCountUz;
    std::optional<QString> bookCountQq;
    std::optional<QString> audiobookCountUz;
    std::optional<QString> audiobookCountRu;
    std::optional<QString> audiobookCountQq;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<Author>& fields();
    static Author fromJson(const QJsonObject& json);
    bool operator==(const Author&) const = default;
};

} // namespace zelvo
