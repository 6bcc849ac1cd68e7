#pragma once

#include "JsonListScanner.h"
#include "platform/SqlResult.h"

#include <type_traits>

namespace zelvo {

// A list answer read as rows of its records' table: its "items" (unset when the answer has none)
// and "_meta.totalCount".
struct ScannedRows {
    std::optional<platform::SqlResult> rows;
    std::optional<qint64> totalCount;
};

namespace detail {

// Reads one field's value into its cell of `row`, as the record's member would hold it and as
// its column stores it: NULL for an unset value, booleans as 0 and 1, text as its UTF-8 bytes.
template <class Value> struct CellScanner;

template <> struct CellScanner<OptionalText> {
    static bool scan(JsonScanner& in, platform::SqlResult& rows, qsizetype row, qsizetype column,
                     QByteArray& unescaped) {
        if (in.peek() == 'n')
            return in.readWord("null");
        QByteArrayView text;
        if (!in.readString(text, unescaped))
            return false;
        rows.setText(row, column, text);
        return true;
    }
};

template <> struct CellScanner<std::optional<qint64>> {
    static bool scan(JsonScanner& in, platform::SqlResult& rows, qsizetype row, qsizetype column,
                     QByteArray&) {
        if (in.peek() == 'n')
            return in.readWord("null");
        qint64 value = 0;
        if (!in.readInteger(value))
            return false;
        rows.setInteger(row, column, value);
        return true;
    }
};

// A value every record has: null leaves it 0, as the record's member starts.
template <> struct CellScanner<qint64> {
    static bool scan(JsonScanner& in, platform::SqlResult& rows, qsizetype row, qsizetype column,
                     QByteArray& unescaped) {
        return CellScanner<std::optional<qint64>>::scan(in, rows, row, column, unescaped);
    }
};

template <> struct CellScanner<std::optional<bool>> {
    static bool scan(JsonScanner& in, platform::SqlResult& rows, qsizetype row, qsizetype column,
                     QByteArray&) {
        switch (in.peek()) {
        case 'n':
            return in.readWord("null");
        case 't':
            rows.setInteger(row, column, 1);
            return in.readWord("true");
        case 'f':
            rows.setInteger(row, column, 0);
            return in.readWord("false");
        default:
            return false;
        }
    }
};

// Chapter lists are left to the document reader; unset they are stored as the text "null".
template <> struct CellScanner<std::optional<QList<AudioItem>>> {
    static bool scan(JsonScanner& in, platform::SqlResult&, qsizetype, qsizetype, QByteArray&) {
        return in.peek() == 'n' && in.readWord("null");
    }
};

template <class Record, class Value> Value memberType(Value Record::*);

// What a record with no field given stores where that is not NULL: 0 for a value every record
// has, the text "null" for unset chapters.
struct UnsetCells {
    QList<qsizetype> zeroColumns;
    QList<qsizetype> nullTextColumns;

    template <class Record> explicit UnsetCells(const RecordFields<Record>& fields) {
        for (std::size_t column = 0; column < fields.fields.size(); ++column) {
            std::visit(
                [&](auto member) {
                    using Value = decltype(memberType(member));
                    if constexpr (std::is_same_v<Value, qint64>)
                        zeroColumns.append(qsizetype(column));
                    else if constexpr (std::is_same_v<Value, std::optional<QList<AudioItem>>>)
                        nullTextColumns.append(qsizetype(column));
                },
                fields.fields[column].member);
        }
    }

    // A new row holding what such a record stores.
    void appendTo(platform::SqlResult& rows) const {
        rows.appendNullRow();
        const qsizetype row = rows.rowCount - 1;
        for (const qsizetype column : zeroColumns)
            rows.setInteger(row, column, 0);
        for (const qsizetype column : nullTextColumns)
            rows.setText(row, column, "null");
    }
};

} // namespace detail

// Reads a list answer straight into rows of its records' table, in the table's column order, for
// answers that are only written: no record and no UTF-16 copy of the text is made. It reads the
// same answers as scanListAnswer, and gives the row each record read from them would give.
template <class Record>
std::optional<ScannedRows> scanListRows(QByteArrayView text, const RecordFields<Record>& fields) {
    ScannedRows scanned;
    platform::SqlResult rows;
    for (const Field<Record>& field : fields.fields)
        rows.columns << QString::fromLatin1(field.column);
    const detail::UnsetCells unset(fields);
    QByteArray unescaped;
    const bool read = detail::scanListEnvelope(
        text, scanned.totalCount, [&] { scanned.rows.emplace(); },
        [&](JsonScanner& in) {
            unset.appendTo(rows);
            const qsizetype row = rows.rowCount - 1;
            return detail::scanFields(in, fields, [&](JsonScanner& value, std::size_t index) {
                return std::visit(
                    [&](auto member) {
                        using Value = decltype(detail::memberType(member));
                        return detail::CellScanner<Value>::scan(value, rows, row, qsizetype(index),
                                                                unescaped);
                    },
                    fields.fields[index].member);
            });
        });
    if (!read)
        return std::nullopt;
    if (scanned.rows)
        scanned.rows = std::move(rows);
    return scanned;
}

} // namespace zelvo
