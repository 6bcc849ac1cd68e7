#pragma once

#include "network/AudioItem.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelvo::columns {

// Conversions between record fields and SQL values. Reads are strict: NULL is unset, any value
// of another storage class than the column's throws ParseError naming "<table>.<column>".

std::optional<qint64> readInteger(const QVariant& value, const char* table, const QString& column);
std::optional<QString> readText(const QVariant& value, const char* table, const QString& column);
// NULL is unset, 0 false, any other integer true.
std::optional<bool> readBoolean(const QVariant& value, const char* table, const QString& column);
std::optional<QList<AudioItem>> readChapters(const QVariant& value, const char* table,
                                             const QString& column);

QVariant toSql(const std::optional<qint64>& value);
QVariant toSql(const std::optional<QString>& value);
QVariant toSql(const std::optional<bool>& value);
QVariant toSql(const std::optional<QList<AudioItem>>& value);

} // namespace zelvo::columns
