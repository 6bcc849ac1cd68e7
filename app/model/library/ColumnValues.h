#pragma once

#include "RepeatedTexts.h"
#include "platform/SqlResult.h"
#include "records/AudioItem.h"
#include "records/OptionalText.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelvo::columns {

// Conversions between record fields and SQL values. Reads are strict: NULL is unset, any value
// of another storage class than the column's throws ParseError naming "<table>.<column>".

// One cell of a result: the row, the index of the column it comes from, and for messages the
// table and column the field belongs to. With `repeated`, a text equal to one read before from
// the same column shares that one's string.
struct Cell {
    const platform::SqlResult& result;
    qsizetype row;
    qsizetype index;
    const char* table;
    const QString& column;
    RepeatedTexts* repeated = nullptr;
};

std::optional<qint64> readInteger(const Cell& cell);
std::optional<QString> readText(const Cell& cell);
// NULL is unset, 0 false, any other integer true.
std::optional<bool> readBoolean(const Cell& cell);
std::optional<QList<AudioItem>> readChapters(const Cell& cell);
// A field every record has: NULL fails like any value that is not an integer.
qint64 readRequiredInteger(const Cell& cell);

// The same reads into a record's member, chosen by the member's type (RecordTable uses these).
inline void readInto(const Cell& cell, std::optional<qint64>& into) {
    into = readInteger(cell);
}
inline void readInto(const Cell& cell, std::optional<QString>& into) {
    into = readText(cell);
}
inline void readInto(const Cell& cell, OptionalText& into) {
    into = readText(cell);
}
inline void readInto(const Cell& cell, std::optional<bool>& into) {
    into = readBoolean(cell);
}
inline void readInto(const Cell& cell, std::optional<QList<AudioItem>>& into) {
    into = readChapters(cell);
}
inline void readInto(const Cell& cell, qint64& into) {
    into = readRequiredInteger(cell);
}

QVariant toSql(const std::optional<qint64>& value);
QVariant toSql(const std::optional<QString>& value);
QVariant toSql(const OptionalText& value);
QVariant toSql(const std::optional<bool>& value);
QVariant toSql(const std::optional<QList<AudioItem>>& value);
QVariant toSql(qint64 value);

} // namespace zelvo::columns
