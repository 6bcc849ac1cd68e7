#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace zelvo::platform {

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

    Type type(qsizetype row, qsizetype column) const { return cell(row, column).type; }
    bool isNull(qsizetype row, qsizetype column) const { return type(row, column) == Type::Null; }
    qint64 integer(qsizetype row, qsizetype column) const { return cell(row, column).integer; }
    double real(qsizetype row, qsizetype column) const { return cell(row, column).real; }
    // The UTF-8 bytes of a text or blob cell, without copying.
    QByteArrayView bytesAt(qsizetype row, qsizetype column) const {
        const Cell& value = cell(row, column);
        return QByteArrayView(bytes_.constData() + value.offset, value.size);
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
    void appendText(const char* data, qsizetype size) { appendBytes(Type::Text, data, size); }
    void appendBlob(const char* data, qsizetype size) { appendBytes(Type::Blob, data, size); }
    void reserveCells(qsizetype count) { cells_.reserve(count); }

private:
    struct Cell {
        union {
            qint64 integer = 0;
            double real;
            qint64 offset;
        };
        qint32 size = 0;
        Type type = Type::Null;
    };

    const Cell& cell(qsizetype row, qsizetype column) const {
        return cells_[row * columns.size() + column];
    }
    void appendBytes(Type type, const char* data, qsizetype size) {
        Cell added;
        added.type = type;
        added.offset = bytes_.size();
        added.size = qint32(size);
        // Grow geometrically: appending to a QByteArray may otherwise reallocate every time.
        if (bytes_.capacity() < bytes_.size() + size)
            bytes_.reserve(std::max(bytes_.size() + size, 2 * bytes_.capacity() + 4096));
        bytes_.append(data, size);
        cells_.append(added);
    }

    QList<Cell> cells_;
    QByteArray bytes_;
};

struct SqlStatement {
    QString sql;
    QVariantList arguments;
};

} // namespace zelvo::platform
