#pragma once

#include "Author.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The authors answer. Every field is optional; fromJson throws ParseError on a value of the wrong
// JSON type.
struct Authors {
    std::optional<QList<Author>> items;

    static Authors fromJson(const QJsonObject& json);
    bool operator==(const Authors&) const = default;
};

} // namespace zelvo
