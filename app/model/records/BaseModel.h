#pragma once

#include "Items.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The media list answer. Every field is optional; fromJson throws ParseError on a value of the
// wrong JSON type.
struct BaseModel {
    std::optional<QList<Items>> items;

    static BaseModel fromJson(const QJsonObject& json);
    bool operator==(const BaseModel&) const = default;
};

} // namespace zelvo
