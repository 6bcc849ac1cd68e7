#pragma once

#include "ColumnValues.h"
#include "platform/SqlResult.h"
#include "records/RecordFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zelvo {

// How one record maps to the columns of its table, taken from the record's field list. Builds the
// replacing insert and reads result rows back into records; in a joined result each field takes
// the last column of its name, even when that one is NULL.
template <class Record> class RecordTable {
public:
    explicit RecordTable(const RecordFields<Record>& record)
        : table_(record.name), fields_(record.fields) {
        for (const Field<Record>& field : fields_)
            columnNames_ << QString::fromLatin1(field.column);
        insertSql_ = insertSqlOf(columnNames_);
    }

    // The same table read without the given columns: their fields stay unset.
    RecordTable withoutColumns(const QStringList& skipped) const {
        RecordTable reading = *this;
        reading.skipped_ = skipped;
        return reading;
    }

    const char* table() const { return table_; }
    const QStringList& columnNames() const { return columnNames_; }

    platform::SqlStatement insert(const Record& record) const {
        QVariantList arguments;
        arguments.reserve(qsizetype(fields_.size()));
        for (const Field<Record>& field : fields_)
            std::visit([&](auto member) { arguments.append(columns::toSql(record.*member)); },
                       field.member);
        return {insertSql_, std::move(arguments)};
    }

    QList<platform::SqlStatement> insertAll(const QList<Record>& records) const {
        QList<platform::SqlStatement> statements;
        statements.reserve(records.size());
        for (const Record& record : records)
            statements.append(insert(record));
        return statements;
    }

    // The replacing insert run once for each of `rows`, whose columns are this table's (all of
    // them in order, or some of them, the others then left NULL).
    platform::SqlStatement insertRows(platform::SqlResult rows) const {
        if (rows.columns == columnNames_)
            return {insertSql_, {}, std::move(rows)};
        return {insertSqlOf(rows.columns), {}, std::move(rows)};
    }

    // The rows the records' inserts would bind, as `insertRows` takes them.
    platform::SqlResult rowsOf(const QList<Record>& records) const {
        platform::SqlResult rows;
        rows.columns = columnNames_;
        rows.reserveCells(records.size() * columnNames_.size());
        for (const Record& record : records) {
            for (const Field<Record>& field : fields_)
                std::visit([&](auto member) { appendValue(rows, columns::toSql(record.*member)); },
                           field.member);
            ++rows.rowCount;
        }
        return rows;
    }

    QList<Record> readAll(const platform::SqlResult& result) const {
        return readRows(result, 0, result.rowCount);
    }

    // The records of the rows from `first` up to (not including) `end`. Equal texts of a
    // column are shared between the records read together.
    QList<Record> readRows(const platform::SqlResult& result, qsizetype first,
                           qsizetype end) const {
        const QList<qsizetype> sources = sourceColumns(result);
        std::vector<RepeatedTexts> repeated(std::size_t(columnNames_.size()));
        QList<Record> records;
        records.reserve(end - first);
        for (qsizetype row = first; row < end; ++row)
            records.append(readRow(result, row, sources, repeated.data()));
        return records;
    }

    // The same, each record written over the one at its place from `places` on.
    void readRowsInto(const platform::SqlResult& result, qsizetype first, qsizetype end,
                      Record* places) const {
        std::vector<RepeatedTexts> repeated(std::size_t(columnNames_.size()));
        readRowsInto(result, first, end, places, repeated);
    }

    // The same over one long read in steps, sharing equal texts across the steps through
    // `repeated`, which starts as `repeatedTexts()` gives it.
    void readRowsInto(const platform::SqlResult& result, qsizetype first, qsizetype end,
                      Record* places, std::vector<RepeatedTexts>& repeated) const {
        const QList<qsizetype> sources = sourceColumns(result);
        for (qsizetype row = first; row < end; ++row)
            places[row - first] = readRow(result, row, sources, repeated.data());
    }
    std::vector<RepeatedTexts> repeatedTexts() const {
        return std::vector<RepeatedTexts>(std::size_t(columnNames_.size()));
    }

    std::optional<Record> readFirst(const platform::SqlResult& result) const {
        if (result.rowCount == 0)
            return std::nullopt;
        return readRow(result, 0, sourceColumns(result), nullptr);
    }

private:
    // The replacing insert of the given columns, which are this table's own names.
    QString insertSqlOf(const QStringList& columns) const {
        QStringList names;
        QStringList placeholders;
        for (const QString& column : columns) {
            names << QLatin1Char('`') + column + QLatin1Char('`');
            placeholders << QStringLiteral("?%1").arg(placeholders.size() + 1);
        }
        return QStringLiteral("INSERT OR REPLACE INTO `%1` (%2) VALUES (%3)")
            .arg(QLatin1StringView(table_), names.join(QStringLiteral(", ")),
                 placeholders.join(QStringLiteral(", ")));
    }

    static void appendValue(platform::SqlResult& rows, const QVariant& value) {
        if (value.isNull()) {
            rows.appendNull();
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            rows.appendText(text.constData(), text.size());
        } else {
            rows.appendInteger(value.toLongLong());
        }
    }

    // For each field, the index of the last result column of its name, or -1.
    QList<qsizetype> sourceColumns(const platform::SqlResult& result) const {
        QList<qsizetype> sources;
        sources.reserve(columnNames_.size());
        for (const QString& name : columnNames_)
            sources.append(skipped_.contains(name) ? -1 : result.lastColumnIndex(name));
        return sources;
    }

    // `repeated` holds one entry per column, or is null.
    Record readRow(const platform::SqlResult& result, qsizetype row,
                   const QList<qsizetype>& sources, RepeatedTexts* repeated) const {
        Record record;
        for (qsizetype index = 0; index < columnNames_.size(); ++index) {
            if (sources[index] < 0)
                continue;
            const columns::Cell cell{result,
                                     row,
                                     sources[index],
                                     table_,
                                     columnNames_[index],
                                     repeated ? &repeated[index] : nullptr};
            std::visit([&](auto member) { columns::readInto(cell, record.*member); },
                       fields_[std::size_t(index)].member);
        }
        return record;
    }

    const char* table_;
    std::span<const Field<Record>> fields_;
    QStringList columnNames_;
    QString insertSql_;
    QStringList skipped_;
};

} // namespace zelvo
