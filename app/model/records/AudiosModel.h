#pragma once

#include "AudioItem.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// One audiobook with its chapters; also a row of the AudiosModel table. Every field is optional;
// fromJson throws ParseError on a value of the wrong JSON type.
struct AudiosModel {
    std::optional<qint64> id;
    std::optional<QString> lang;
    std::optional<QString> mtype;
    std::optional<QString> image;
    std::optional<QString> thumb;
    std::optional<QString> updated;
    std::optional<QString> entered;
    std::optional<QString> title;
    std::optional<QString> friendlyUrl;
    std::optional<qint64> authorId;
    std::optional<QString> author;
    std::optional<QString> releaseDate;
    std::optional<QString> volume;
    std::optional<QString> tableContents;
    std::optional<QString> pricesum;
    std::optional<QString> oldPrice;
    std::optional<QString> description;
    std::optional<QString> contents;
    std::optional<qint64> categoryId;
    std::optional<qint64> purchased;
    std::optional<bool> iscampaign;
    std::optional<QList<AudioItem>> items;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<AudiosModel>& fields();
    static AudiosModel fromJson(const QJsonObject& json);
    bool operator==(const AudiosModel&) const = default;
};

} // namespace zelvo
