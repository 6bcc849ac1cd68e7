#pragma once

#include "Media.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// One order of the user's order history. Every field is optional; fromJson throws ParseError on a
// value of the wrong JSON type.
struct PaymentsOrder {
    std::optional<QString> entered;
    std::optional<double> orderId;
    std::optional<QString> transactionId;
    std::optional<QString> paysys;
    std::optional<QString> transactionAmount;
    std::optional<QList<Media>> media;

    static PaymentsOrder fromJson(const QJsonObject& json);
    bool operator==(const PaymentsOrder&) const = default;
};

} // namespace zelvo
