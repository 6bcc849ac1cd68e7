#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

// The change channel of the library database: inserts publish the name of the table they wrote
// (only the download records do), and observable queries re-run on it.
class DatabaseChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void publish(const QString& table) { emit tableChanged(table); }

signals:
    void tableChanged(const QString& table);
};

} // namespace zelvo
