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
// Cells are stored compactly (a small fixed-size cell per value, in blocks, and buffers for the
// bytes of every text and blob) and text is decoded only when it is read: a catalogue list of
// tens of thousands of wide rows would otherwise cost an allocation per value. Neither the cells
// nor the bytes are ever moved to a bigger buffer as the result grows, and rows already read can
// be freed while the others are still being read (`releaseRows`).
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
        return QByteArrayView(chunks_[value.place.chunk].bytes.constData() + value.place.offset,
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

    // The bytes its cells and the bytes of its texts and blobs hold.
    qsizetype heldBytes() const {
        qsizetype held = 0;
        for (const QList<Cell>& block : blocks_)
            held += block.capacity() * qsizetype(sizeof(Cell));
        for (const Chunk& chunk : chunks_)
            held += chunk.bytes.capacity();
        return held;
    }

    // The bytes of every text and blob cell together.
    qint64 textBytes() const { return textBytes_; }

    // Index of the last column called `name` (the rightmost joined table's), or -1.
    qsizetype lastColumnIndex(const QString& name) const { return columns.lastIndexOf(name); }

    // Filling, for the SQL service: the values of each row in column order.
    void appendNull() { appendCell(Cell{}); }
    void appendInteger(qint64 value) {
        Cell added;
        added.type = Type::Integer;
        added.integer = value;
        appendCell(added);
    }
    void appendReal(double value) {
        Cell added;
        added.type = Type::Real;
        added.real = value;
        appendCell(added);
    }
    void appendText(const char* data, qsizetype size) {
        appendCell(storedBytes(Type::Text, data, size, cellCount_));
    }
    void appendBlob(const char* data, qsizetype size) {
        appendCell(storedBytes(Type::Blob, data, size, cellCount_));
    }
    // Frees the cells of the rows from `first` up to (not including) `end`, with the bytes of
    // texts and blobs no other row holds: those rows must not be read again. Calls for disjoint
    // rows may run at once on several threads, each reading only its own rows meanwhile, once
    // the result is no copy's: `releaseRows(0, 0)` on one thread makes it its own.
    void releaseRows(qsizetype first, qsizetype end) {
        QList<Cell>* blocks = blocks_.data();
        Chunk* chunks = chunks_.data();
        if (first >= end)
            return;
        const qsizetype firstCell = first * columns.size();
        const qsizetype endCell = end * columns.size();
        for (qsizetype block = (firstCell + blockCells - 1) >> blockBits;
             block < blocks_.size() && std::min((block + 1) << blockBits, cellCount_) <= endCell;
             ++block)
            blocks[block] = QList<Cell>();
        for (qsizetype chunk = 0; chunk < chunks_.size(); ++chunk) {
            if (chunks[chunk].firstCell >= firstCell && chunks[chunk].lastCell < endCell)
                chunks[chunk].bytes = QByteArray();
        }
    }
    void reserveCells(qsizetype count) { blocks_.reserve(count / blockCells + 1); }

    // Filling a table of values to write (a statement's `rows`), once `columns` is set: a row of
    // NULLs whose cells are then set in any order.
    void appendNullRow() {
        for (qsizetype column = 0; column < columns.size(); ++column)
            appendCell(Cell{});
        ++rowCount;
    }
    void setInteger(qsizetype row, qsizetype column, qint64 value) {
        Cell& set = cellAt(row * columns.size() + column);
        set = Cell{};
        set.type = Type::Integer;
        set.integer = value;
    }
    void setText(qsizetype row, qsizetype column, QByteArrayView bytes) {
        const qsizetype index = row * columns.size() + column;
        cellAt(index) = storedBytes(Type::Text, bytes.data(), bytes.size(), index);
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
    // Text and blob bytes go to chunks that are filled and never grown, each knowing the first
    // and last cell whose bytes it holds.
    struct Chunk {
        QByteArray bytes;
        qsizetype firstCell = 0;
        qsizetype lastCell = 0;
    };
    static constexpr qsizetype chunkSize = 1 << 20;
    // Cells go to blocks of this many (256 KiB).
    static constexpr int blockBits = 14;
    static constexpr qsizetype blockCells = qsizetype(1) << blockBits;

    const Cell& cell(qsizetype row, qsizetype column) const {
        const qsizetype index = row * columns.size() + column;
        return blocks_[index >> blockBits][index & (blockCells - 1)];
    }
    Cell& cellAt(qsizetype index) { return blocks_[index >> blockBits][index & (blockCells - 1)]; }
    void appendCell(const Cell& added) {
        if ((cellCount_ & (blockCells - 1)) == 0) {
            // The first block grows as it fills: a short result stays small.
            const bool first = blocks_.isEmpty();
            blocks_.append(QList<Cell>());
            if (!first)
                blocks_.last().reserve(blockCells);
        }
        blocks_.last().append(added);
        ++cellCount_;
    }
    Cell storedBytes(Type type, const char* data, qsizetype size, qsizetype cellIndex) {
        if (chunks_.isEmpty() ||
            chunks_.last().bytes.capacity() - chunks_.last().bytes.size() < size) {
            chunks_.append(Chunk{QByteArray(), cellIndex, cellIndex});
            chunks_.last().bytes.reserve(std::max(size, chunkSize));
        }
        Chunk& chunk = chunks_.last();
        chunk.firstCell = std::min(chunk.firstCell, cellIndex);
        chunk.lastCell = std::max(chunk.lastCell, cellIndex);
        Cell added;
        added.type = type;
        added.place = Place{quint32(chunks_.size() - 1), quint32(chunk.bytes.size())};
        added.size = qint32(size);
        chunk.bytes.append(data, size);
        textBytes_ += size;
        return added;
    }

    QList<QList<Cell>> blocks_;
    qsizetype cellCount_ = 0;
    QList<Chunk> chunks_;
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
