#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace zelvo::platform {

// The rows of one SQL statement. Values are row-major: NULL is a null QVariant, INTEGER a
// qint64, REAL a double, TEXT a QString and BLOB a QByteArray. Joined queries may hold several
// columns of one name, so columns are read by index.
struct SqlResult {
    QStringList columns;
    QList<QVariant> values;
    qsizetype rowCount = 0;
    qint64 lastInsertId = 0;
    qint64 rowsAffected = 0;

    const QVariant& at(qsizetype row, qsizetype column) const {
        return values[row * columns.size() + column];
    }
    // Index of the last column called `name` (the rightmost joined table's), or -1.
    qsizetype lastColumnIndex(const QString& name) const { return columns.lastIndexOf(name); }
};

struct SqlStatement {
    QString sql;
    QVariantList arguments;
};

} // namespace zelvo::platform
