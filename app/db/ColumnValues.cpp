/*
 * Reads SQL column values into optional record fields and writes fields back as SQL values. Each
 * reader treats NULL as unset and otherwise requires one exact QVariant type, throwing ParseError
 * that names the table, the column, the expected class and the class found. Booleans and chapter
 * lists build on the integer and text readers. The writers turn an unset field into a null
 * QVariant.
 */
#include "ColumnValues.h"

#include "AudiosItemConverter.h"
#include "network/ParseError.h"

namespace zelvo::columns {
namespace {

QString storageClass(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return QStringLiteral("an integer");
    case QMetaType::Double:
        return QStringLiteral("a real");
    case QMetaType::QString:
        return QStringLiteral("text");
    case QMetaType::QByteArray:
        return QStringLiteral("a blob");
    default:
        // Any other type is named by its Qt type name.
        return QString::fromLatin1(value.typeName());
    }
}

[[noreturn]] void fail(const QVariant& value, const char* table, const QString& column,
                       const char* expected) {
    // The message reads like "<table>.<column>: expected an integer column value, got text".
    throw ParseError(QStringLiteral("%1.%2: expected %3 column value, got %4")
                         .arg(QLatin1StringView(table), column, QLatin1StringView(expected),
                              storageClass(value)));
}

} // namespace

std::optional<qint64> readInteger(const QVariant& value, const char* table, const QString& column) {
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() != QMetaType::LongLong)
        fail(value, table, column, "an integer");
    // No conversion happens here: the type was checked, so the stored qint64 is read directly, and
    // a real value is rejected instead of truncated.
    return *static_cast<const qint64*>(value.constData());
}

std::optional<QString> readText(const QVariant& value, const char* table, const QString& column) {
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        fail(value, table, column, "a text");
    return *static_cast<const QString*>(value.constData());
}

std::optional<bool> readBoolean(const QVariant& value, const char* table, const QString& column) {
    const std::optional<qint64> number = readInteger(value, table, column);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<QList<AudioItem>> readChapters(const QVariant& value, const char* table,
                                             const QString& column) {
    const std::optional<QString> text = readText(value, table, column);
    if (!text)
        return std::nullopt;
    // The checked text is handed to the shared chapter converter for decoding.
    return _audiosItemConverter.decode(*text);
}

QVariant toSql(const std::optional<qint64>& value) {
    // fromValue keeps the value a LongLong, the type readInteger requires when it is read back.
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant toSql(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant toSql(const std::optional<bool>& value) {
    // Booleans are written as the integers 1 or 0, which readBoolean reads back as true or false.
    return value ? QVariant::fromValue<qint64>(*value ? 1 : 0) : QVariant();
}

QVariant toSql(const std::optional<QList<AudioItem>>& value) {
    // The converter receives the optional itself, so it also decides how an unset list is written.
    return _audiosItemConverter.encode(value);
}

} // namespace zelvo::columns
