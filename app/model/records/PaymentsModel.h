#pragma once

#include "PaymentsOrder.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// The order history answer. Every field is optional; fromJson throws ParseError on a value of the
// wrong JSON type.
struct PaymentsModel {
    std::optional<QList<PaymentsOrder>> items;

    static PaymentsModel fromJson(const QJsonObject& json);
    bool operator==(const PaymentsModel&) const = default;
};

} // namespace zelvo
