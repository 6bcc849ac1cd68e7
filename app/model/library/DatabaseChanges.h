#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace zelvo {

// The one change channel of the library database: after every completed write it names the
// tables the write touched, as the SQL layer reported them. The list-answer cache and the
// observable queries follow it.
class DatabaseChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void publish(const QSet<QString>& tables) {
        if (!tables.isEmpty())
            emit tablesChanged(tables);
    }

signals:
    void tablesChanged(const QSet<QString>& tables);
};

} // namespace zelvo
