#pragma once

#include "records/Items.h"

#include <QList>

namespace zelvo::testing {

// One work of the catalogue for the section's tests.
struct Work {
    qint64 id;
    QString title;
    QString mtype = QStringLiteral("book");
    qint64 authorId = 2;
    QString updated = QStringLiteral("2024-01-01");
    QString lang = QStringLiteral("uz");
};

// Stores the works in the library database, catalogue and descriptive rows both.
void storeWorks(const QList<Work>& works);

} // namespace zelvo::testing
