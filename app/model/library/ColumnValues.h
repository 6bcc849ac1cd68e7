#pragma once

#include "records/AudioItem.h"
#include "platform/SqlResult.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelvo::columns {

// Conversions between record fields and SQL values. Reads are strict: NULL is unset, any value
// of another storage class than the column's throws ParseError naming "<table>.<column>".

// One cell of a result: the row, the index of the column it comes from, and for messages the
// table and column the field belongs to.
struct Cell {
    const platform::SqlResult& result;
    qsizetype row;
    qsizetype index;
    const char* table;
    const QString& column;
};

std::optional<qint64> readInteger(const Cell& cell);
std::optional<QString> readText(const Cell& cell);
// NULL is unset, 0 false, any other integer true.
std::optional<bool> readBoolean(const Cell& cell);
std::optional<QList<AudioItem>> readChapters(const Cell& cell);

QVariant toSql(const std::optional<qint64>& value);
QVariant toSql(const std::optional<QString>& value);
QVariant toSql(const std::optional<bool>& value);
QVariant toSql(const std::optional<QList<AudioItem>>& value);

} // namespace zelvo::columns
