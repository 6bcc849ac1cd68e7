/*
 * Matches written table names against the tables a reader depends on, and turns tablesChanged into
 * per-reader reread calls.
 */
#include "DatabaseChanges.h"

namespace zelvo {

bool DatabaseChanges::touches(const QSet<QString>& written, const QSet<QString>& read) {
    // Every pair is compared, so an empty set on either side never matches.
    for (const QString& table : written) {
        for (const QString& wanted : read) {
            if (table.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QSet<QString> DatabaseChanges::titleTables() {
    return {QStringLiteral("Items"), QStringLiteral("Contents"), QStringLiteral("BookKey"),
            QStringLiteral("BookConfig")};
}

QMetaObject::Connection DatabaseChanges::follow(QObject* receiver, QSet<QString> readTables,
                                                std::function<void()> reread) {
    // With receiver as the context object the connection ends when it is destroyed; the sets are
    // moved into the lambda, which keeps them for every later call.
    return connect(this, &DatabaseChanges::tablesChanged, receiver,
                   [readTables = std::move(readTables),
                    reread = std::move(reread)](const QSet<QString>& written) {
                       if (touches(written, readTables))
                           reread();
                   });
}

} // namespace zelvo
