#pragma once

#include "Contents.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The descriptive records answer. Every field is optional; fromJson throws ParseError on a value of
// the wrong JSON type.
struct BaseModelContents {
    std::optional<QList<Contents>> items;

    static BaseModelContents fromJson(const QJsonObject& json);
    bool operator==(const BaseModelContents&) const = default;
};

} // namespace zelvo
