/*
 * Narrows a result to the columns that hold a value in some row, copying each kept cell by its
 * storage class into a new result.
 */
#include "HeldColumns.h"

namespace zelvo {

namespace {

using platform::SqlResult;

// Stops at the first non-NULL cell; with no rows every column counts as empty.
bool holdsAValue(const SqlResult& rows, qsizetype column) {
    for (qsizetype row = 0; row < rows.rowCount; ++row) {
        if (!rows.isNull(row, column))
            return true;
    }
    return false;
}

void appendCell(SqlResult& into, const SqlResult& from, qsizetype row, qsizetype column) {
    switch (from.type(row, column)) {
    case SqlResult::Type::Null:
        into.appendNull();
        return;
    case SqlResult::Type::Integer:
        into.appendInteger(from.integer(row, column));
        return;
    case SqlResult::Type::Real:
        into.appendReal(from.real(row, column));
        return;
    case SqlResult::Type::Text: {
        const QByteArrayView bytes = from.bytesAt(row, column);
        into.appendText(bytes.data(), bytes.size());
        return;
    }
    case SqlResult::Type::Blob: {
        const QByteArrayView bytes = from.bytesAt(row, column);
        into.appendBlob(bytes.data(), bytes.size());
        return;
    }
    }
}

} // namespace

SqlResult withoutNullColumns(const SqlResult& rows) {
    QList<qsizetype> held;
    for (qsizetype column = 0; column < rows.columns.size(); ++column) {
        if (holdsAValue(rows, column))
            held.append(column);
    }
    // With no rows or nothing to drop, the rows come back unchanged. If every column is NULL in
    // every row, the result keeps the rows but no column.
    if (rows.rowCount == 0 || held.size() == rows.columns.size())
        return rows;
    SqlResult narrowed;
    for (const qsizetype column : held)
        narrowed.columns.append(rows.columns[column]);
    narrowed.reserveCells(rows.rowCount * held.size());
    // Cells go row by row in kept-column order: with columns a, b and c, b all NULL, over 2 rows,
    // 4 cells are appended as a0, c0, a1, c1.
    for (qsizetype row = 0; row < rows.rowCount; ++row) {
        for (const qsizetype column : held)
            appendCell(narrowed, rows, row, column);
    }
    narrowed.rowCount = rows.rowCount;
    return narrowed;
}

} // namespace zelvo
