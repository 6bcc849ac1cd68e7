#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace zelvo::platform {

// The rows a write changed, by table (its name in the schema) and rowid, each with the names of
// the columns whose values changed: every column for a row added or removed. A row replaced by
// one of the same values changed no column. Rows are followed one by one only up to
// `followedRows`; past that, or when SQLite did not name every row it changed, they are unknown
// and only the tables are. Unknown unless the SQL service says otherwise.
struct ChangedRows {
    static constexpr qsizetype followedRows = 64;

    bool known = false;
    QHash<QString, QHash<qint64, QSet<QString>>> columns;

    static ChangedRows unknown() { return {}; }
};

// The rows of one SQL statement, row-major. Joined queries may hold several columns of one name,
// so columns are read by index.
//
// Cells are stored compactly (a small fixed-size cell per value and one buffer for the bytes of
// every text and blob) and text is decoded only when it is read: a catalogue list of tens of
// thousands of wide rows would otherwise cost an allocation per value.
struct SqlResult {
    enum class Type : quint8 { Null, Integer, Real, Text, Blob };

    QStringList columns;
    qsizetype rowCount = 0;
    qint64 lastInsertId = 0;
    qint64 rowsAffected = 0;
    // Whether the statement (or batch) could change the file, the tables it could write and the
    // tables it reads (by their names in the schema). They are known from the prepared statement,
    // so they hold also when no row was touched.
    bool wrote = false;
    QSet<QString> writtenTables;
    QSet<QString> readTables;
    // What a write changed, row by row.
    ChangedRows changedRows;

    Type type(qsizetype row, qsizetype column) const { return cell(row, column).type; }
    bool isNull(qsizetype row, qsizetype column) const { return type(row, column) == Type::Null; }
    qint64 integer(qsizetype row, qsizetype column) const { return cell(row, column).integer; }
    double real(qsizetype row, qsizetype column) const { return cell(row, column).real; }
    // The UTF-8 bytes of a text or blob cell, without copying.
    QByteArrayView bytesAt(qsizetype row, qsizetype column) const {
        const Cell& value = cell(row, column);
        return QByteArrayView(chunks_[value.place.chunk].constData() + value.place.offset,
                              value.size);
    }
    QString text(qsizetype row, qsizetype column) const {
        return QString::fromUtf8(bytesAt(row, column));
    }

    // A cell as a variant: NULL is a null QVariant, INTEGER a qint64, REAL a double, TEXT a
    // QString and BLOB a QByteArray.
    QVariant at(qsizetype row, qsizetype column) const {
        switch (type(row, column)) {
        case Type::Integer:
            return QVariant::fromValue<qint64>(integer(row, column));
        case Type::Real:
            return real(row, column);
        case Type::Text:
            return text(row, column);
        case Type::Blob:
            return bytesAt(row, column).toByteArray();
        case Type::Null:
            break;
        }
        return {};
    }

    // The bytes of every text and blob cell together.
    qint64 textBytes() const { return textBytes_; }

    // Index of the last column called `name` (the rightmost joined table's), or -1.
    qsizetype lastColumnIndex(const QString& name) const { return columns.lastIndexOf(name); }

    // Filling, for the SQL service: the values of each row in column order.
    void appendNull() { cells_.append(Cell{}); }
    void appendInteger(qint64 value) {
        Cell added;
        added.type = Type::Integer;
        added.integer = value;
        cells_.append(added);
    }
    void appendReal(double value) {
        Cell added;
        added.type = Type::Real;
        added.real = value;
        cells_.append(added);
    }
    void appendText(const char* data, qsizetype size) {
        cells_.append(storedBytes(Type::Text, data, size));
    }
    void appendBlob(const char* data, qsizetype size) {
        cells_.append(storedBytes(Type::Blob, data, size));
    }
    void reserveCells(qsizetype count) { cells_.reserve(count); }

    // Filling a table of values to write (a statement's `rows`), once `columns` is set: a row of
    // NULLs whose cells are then set in any order.
    void appendNullRow() {
        cells_.resize(cells_.size() + columns.size());
        ++rowCount;
    }
    void setInteger(qsizetype row, qsizetype column, qint64 value) {
        Cell& set = cells_[row * columns.size() + column];
        set = Cell{};
        set.type = Type::Integer;
        set.integer = value;
    }
    void setText(qsizetype row, qsizetype column, QByteArrayView bytes) {
        cells_[row * columns.size() + column] = storedBytes(Type::Text, bytes.data(), bytes.size());
    }

private:
    // Where the bytes of a text or blob cell lie.
    struct Place {
        quint32 chunk;
        quint32 offset;
    };
    struct Cell {
        union {
            qint64 integer = 0;
            double real;
            Place place;
        };
        qint32 size = 0;
        Type type = Type::Null;
    };
    // Text and blob bytes go to chunks that are filled and never grown, so a large result is
    // never copied to a bigger buffer.
    static constexpr qsizetype chunkSize = 1 << 20;

    const Cell& cell(qsizetype row, qsizetype column) const {
        return cells_[row * columns.size() + column];
    }
    Cell storedBytes(Type type, const char* data, qsizetype size) {
        if (chunks_.isEmpty() || chunks_.last().capacity() - chunks_.last().size() < size) {
            chunks_.append(QByteArray());
            chunks_.last().reserve(std::max(size, chunkSize));
        }
        QByteArray& chunk = chunks_.last();
        Cell added;
        added.type = type;
        added.place = Place{quint32(chunks_.size() - 1), quint32(chunk.size())};
        added.size = qint32(size);
        chunk.append(data, size);
        textBytes_ += size;
        return added;
    }

    QList<Cell> cells_;
    QList<QByteArray> chunks_;
    qint64 textBytes_ = 0;
};

struct SqlStatement {
    QString sql;
    QVariantList arguments;
    // When given, the statement runs once for each of these rows with the row's cells as its
    // arguments, in column order, and `arguments` is not used: many rows are written without a
    // QVariant per value, their text bound as the UTF-8 bytes it is held in.
    std::optional<SqlResult> rows = std::nullopt;
};

} // namespace zelvo::platform
