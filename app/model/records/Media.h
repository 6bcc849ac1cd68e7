#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// One title bought in an order. Every field is optional; fromJson throws ParseError on a value of
// the wrong JSON type.
struct Media {
    std::optional<double> mediaId;
    std::optional<QString> mtype;
    std::optional<QString> lang;
    std::optional<QString> image;
    std::optional<QString> thumb;
    std::optional<QString> title;
    std::optional<QString> price;
    std::optional<QString> author;

    static Media fromJson(const QJsonObject& json);
    bool operator==(const Media&) const = default;
};

} // namespace zelvo
