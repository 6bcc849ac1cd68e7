/*
 * Implements the strict typed reads of one JSON object's fields and the error messages they throw.
 * Each read treats an absent key and null alike as unset and checks the value's JSON type. On a
 * mismatch it throws ParseError through fail, which names the record, the key, the expected type
 * and the type found. List errors use failElement for an element that is not an object, and
 * failInside to prefix an element's own error with its index, so nested failures read as a path.
 */
#include "JsonFieldReader.h"

#include <QCborValue>

namespace zelvo {
namespace {

bool holdsInteger(const QJsonValue& value) {
    // QJsonValue reports every number as "double"; its CBOR form tells whether Qt kept the
    // number as a 64-bit integer.
    return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
}

} // namespace

std::optional<QString> JsonFieldReader::text(const char* key) const {
    const QJsonValue value = object_.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // There is no conversion here: a number where text is expected throws instead of becoming its
    // decimal text.
    if (!value.isString())
        fail(key, "a string", value);
    return value.toString();
}

std::optional<qint64> JsonFieldReader::integer(const char* key) const {
    const QJsonValue value = object_.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!holdsInteger(value))
        fail(key, "an integer", value);
    // toInteger is exact here because holdsInteger has already excluded fractions and values
    // beyond 64 bits.
    return value.toInteger();
}

std::optional<bool> JsonFieldReader::boolean(const char* key) const {
    const QJsonValue value = object_.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        fail(key, "a boolean", value);
    return value.toBool();
}

std::optional<double> JsonFieldReader::number(const char* key) const {
    const QJsonValue value = object_.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // isDouble is true for every JSON number, whole ones included, so this read never rejects an
    // integer.
    if (!value.isDouble())
        fail(key, "a number", value);
    return value.toDouble();
}

QString JsonFieldReader::describe(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        // Splits numbers the same way integer() does, so a rejected 1.5 is reported as "a number
        // with a fraction".
        return holdsInteger(value) ? QStringLiteral("an integer")
                                   : QStringLiteral("a number with a fraction");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    // Reached only for Undefined, which is the type an absent key yields.
    return QStringLiteral("nothing");
}

void JsonFieldReader::fail(const char* key, const char* expected, const QJsonValue& value) const {
    // For example: "Items.title: expected a string, got an integer".
    throw ParseError(QStringLiteral("%1.%2: expected %3, got %4")
                         .arg(QLatin1StringView(record_), QLatin1StringView(key),
                              QLatin1StringView(expected), describe(value)));
}

void JsonFieldReader::failElement(const char* key, qsizetype index,
                                  const QJsonValue& element) const {
    throw ParseError(QStringLiteral("%1.%2[%3]: expected an object, got %4")
                         .arg(QLatin1StringView(record_), QLatin1StringView(key),
                              QString::number(index), describe(element)));
}

void JsonFieldReader::failInside(const char* key, qsizetype index, const ParseError& error) const {
    // For example, "BaseModel.items[2]: " is followed by the element's own message, so a failure
    // deep inside a record reads as a path from the outer record.
    throw ParseError(QStringLiteral("%1.%2[%3]: %4")
                         .arg(QLatin1StringView(record_), QLatin1StringView(key),
                              QString::number(index), error.message()));
}

} // namespace zelvo
