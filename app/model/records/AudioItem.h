#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// One chapter of an audiobook. `tasIx` unset or true: fetched from `tasixUrl`; false: from
// `awsUrl`. Every field is optional; fromJson throws ParseError on a value of the wrong JSON type.
struct AudioItem {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> fileSize;
    std::optional<qint64> second;
    std::optional<qint64> order;
    std::optional<bool> tasIx;
    std::optional<QString> tasixUrl;
    std::optional<QString> awsUrl;

    static AudioItem fromJson(const QJsonObject& json);
    // The same keys in the same order, unset fields as null.
    QByteArray toJson() const;

    bool operator==(const AudioItem&) const = default;
};

} // namespace zelvo
