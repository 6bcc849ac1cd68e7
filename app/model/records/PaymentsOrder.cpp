/*
 * Reads one order record from a JSON object. Each member is filled by JsonFieldReader, which names
 * the record "PaymentsOrder" in its error messages; "media" is read as a list of Media records.
 */
#include "PaymentsOrder.h"

#include "JsonFieldReader.h"

namespace zelvo {

PaymentsOrder PaymentsOrder::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "PaymentsOrder");
    PaymentsOrder record;
    record.entered = fields.text("entered");
    record.orderId = fields.number("order_id");
    record.transactionId = fields.text("transaction_id");
    record.paysys = fields.text("paysys");
    record.transactionAmount = fields.text("transaction_amount");
    record.media = fields.list<Media>("media");
    return record;
}

} // namespace zelvo
