#pragma once

#include "AudioItem.h"
#include "OptionalText.h"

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
    OptionalText lang;
    OptionalText mtype;
    OptionalText image;
    OptionalText thumb;
    OptionalText updated;
    OptionalText entered;
    OptionalText title;
    OptionalText friendlyUrl;
    std::optional<qint64> authorId;
    OptionalText author;
    OptionalText releaseDate;
    OptionalText volume;
    OptionalText tableContents;
    OptionalText pricesum;
    OptionalText oldPrice;
    OptionalText description;
    OptionalText contents;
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
