/*
 * Converts between record fields and SQLite cell values. Each read checks the cell's storage
 * class, turns NULL into an unset field and throws ParseError for any other class than the
 * expected one. Each toSql turns an unset field into a null QVariant. Booleans are stored as
 * integers, and chapter lists are stored as text through the shared audio-item converter.
 */
#include "ColumnValues.h"

#include "AudiosItemConverter.h"
#include "records/ParseError.h"

namespace zelvo::columns {
namespace {

using Type = platform::SqlResult::Type;

// Phrases a storage class for the ParseError message; NULL falls out of the switch to the last
// return.
QString storageClass(Type type) {
    switch (type) {
    case Type::Integer:
        return QStringLiteral("an integer");
    case Type::Real:
        return QStringLiteral("a real");
    case Type::Text:
        return QStringLiteral("text");
    case Type::Blob:
        return QStringLiteral("a blob");
    case Type::Null:
        break;
    }
    return QStringLiteral("NULL");
}

// The message names the field and both classes: a text value in Items.purchased gives
// "Items.purchased: expected an integer column value, got text".
[[noreturn]] void fail(const Cell& cell, Type found, const char* expected) {
    throw ParseError(QStringLiteral("%1.%2: expected %3 column value, got %4")
                         .arg(QLatin1StringView(cell.table), cell.column,
                              QLatin1StringView(expected), storageClass(found)));
}

Type typeOf(const Cell& cell) {
    return cell.result.type(cell.row, cell.index);
}

} // namespace

std::optional<qint64> readInteger(const Cell& cell) {
    const Type type = typeOf(cell);
    if (type == Type::Null)
        return std::nullopt;
    if (type != Type::Integer)
        fail(cell, type, "an integer");
    return cell.result.integer(cell.row, cell.index);
}

std::optional<QString> readText(const Cell& cell) {
    const Type type = typeOf(cell);
    if (type == Type::Null)
        return std::nullopt;
    if (type != Type::Text)
        fail(cell, type, "a text");
    // Only with a RepeatedTexts do the raw bytes go through it, so equal texts of one column share
    // one string instead of each being decoded.
    if (cell.repeated)
        return cell.repeated->text(cell.result.bytesAt(cell.row, cell.index));
    return cell.result.text(cell.row, cell.index);
}

std::optional<bool> readBoolean(const Cell& cell) {
    // Goes through readInteger, so a text in a flag column fails as "expected an integer".
    const std::optional<qint64> number = readInteger(cell);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<QList<AudioItem>> readChapters(const Cell& cell) {
    const std::optional<QString> text = readText(cell);
    if (!text)
        return std::nullopt;
    return _audiosItemConverter.decode(*text);
}

qint64 readRequiredInteger(const Cell& cell) {
    const Type type = typeOf(cell);
    if (type != Type::Integer)
        fail(cell, type, "an integer");
    return cell.result.integer(cell.row, cell.index);
}

QVariant toSql(const std::optional<qint64>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant toSql(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant toSql(const OptionalText& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant toSql(const std::optional<bool>& value) {
    // Written as the integer 1 or 0, which readBoolean reads back as true or false.
    return value ? QVariant::fromValue<qint64>(*value ? 1 : 0) : QVariant();
}

QVariant toSql(const std::optional<QList<AudioItem>>& value) {
    return _audiosItemConverter.encode(value);
}

QVariant toSql(qint64 value) {
    return QVariant::fromValue(value);
}

} // namespace zelvo::columns
