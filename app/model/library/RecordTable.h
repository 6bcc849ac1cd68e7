#pragma once

#include "ColumnValues.h"
#include "platform/SqlResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace zelvo {

// How one record maps to the columns of one table: every field to the column of the same name.
// Builds the replacing insert and reads result rows back into records; in a joined result each
// field takes the last column of its name, even when that one is NULL.
template <class Record> class RecordTable {
public:
    using IntegerField = std::optional<qint64> Record::*;
    using TextField = std::optional<QString> Record::*;
    using BooleanField = std::optional<bool> Record::*;
    using ChaptersField = std::optional<QList<AudioItem>> Record::*;
    struct Column {
        const char* name;
        std::variant<IntegerField, TextField, BooleanField, ChaptersField> field;
    };

    RecordTable(const char* table, QList<Column> columns)
        : table_(table), columns_(std::move(columns)) {
        QStringList names;
        QStringList placeholders;
        for (qsizetype index = 0; index < columns_.size(); ++index) {
            columnNames_ << QString::fromLatin1(columns_[index].name);
            names << QLatin1Char('`') + columnNames_.last() + QLatin1Char('`');
            placeholders << QStringLiteral("?%1").arg(index + 1);
        }
        insertSql_ = QStringLiteral("INSERT OR REPLACE INTO `%1` (%2) VALUES (%3)")
                         .arg(QLatin1StringView(table), names.join(QStringLiteral(", ")),
                              placeholders.join(QStringLiteral(", ")));
    }

    const char* table() const { return table_; }
    const QStringList& columnNames() const { return columnNames_; }

    platform::SqlStatement insert(const Record& record) const {
        QVariantList arguments;
        arguments.reserve(columns_.size());
        for (const Column& column : columns_)
            std::visit([&](auto field) { arguments.append(columns::toSql(record.*field)); },
                       column.field);
        return {insertSql_, std::move(arguments)};
    }

    QList<platform::SqlStatement> insertAll(const QList<Record>& records) const {
        QList<platform::SqlStatement> statements;
        statements.reserve(records.size());
        for (const Record& record : records)
            statements.append(insert(record));
        return statements;
    }

    QList<Record> readAll(const platform::SqlResult& result) const {
        const QList<qsizetype> sources = sourceColumns(result);
        QList<Record> records;
        records.reserve(result.rowCount);
        for (qsizetype row = 0; row < result.rowCount; ++row)
            records.append(readRow(result, row, sources));
        return records;
    }

    std::optional<Record> readFirst(const platform::SqlResult& result) const {
        if (result.rowCount == 0)
            return std::nullopt;
        return readRow(result, 0, sourceColumns(result));
    }

private:
    // For each field, the index of the last result column of its name, or -1.
    QList<qsizetype> sourceColumns(const platform::SqlResult& result) const {
        QList<qsizetype> sources;
        sources.reserve(columns_.size());
        for (const QString& name : columnNames_)
            sources.append(result.lastColumnIndex(name));
        return sources;
    }

    Record readRow(const platform::SqlResult& result, qsizetype row,
                   const QList<qsizetype>& sources) const {
        Record record;
        for (qsizetype index = 0; index < columns_.size(); ++index) {
            if (sources[index] < 0)
                continue;
            const columns::Cell cell{result, row, sources[index], table_, columnNames_[index]};
            std::visit(
                [&](auto field) {
                    using Field = decltype(field);
                    if constexpr (std::is_same_v<Field, IntegerField>)
                        record.*field = columns::readInteger(cell);
                    else if constexpr (std::is_same_v<Field, TextField>)
                        record.*field = columns::readText(cell);
                    else if constexpr (std::is_same_v<Field, BooleanField>)
                        record.*field = columns::readBoolean(cell);
                    else
                        record.*field = columns::readChapters(cell);
                },
                columns_[index].field);
        }
        return record;
    }

    const char* table_;
    QList<Column> columns_;
    QStringList columnNames_;
    QString insertSql_;
};

} // namespace zelvo
