/*
 * Looks up, in the library, the record of every book in the reading plan and keeps them by id.
 * read starts watching the title tables once, and every change there calls read again. Each read
 * is numbered in generation_, and only the latest one stores its results and emits recordsRead.
 */
#include "ReadingPlanRecords.h"

#include "ReadingPlan.h"
#include "SectionLogging.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"

#include <QPointer>

namespace zelvo {

namespace {

QList<qint64> planBookIds() {
    QList<qint64> ids;
    // Headings are skipped, so only the plan's book ids are asked for.
    for (const FItem& entry : ReadingPlan::readingSystemList()) {
        if (const auto* book = std::get_if<CItem>(&entry))
            ids.append(book->id);
    }
    return ids;
}

} // namespace

ReadingPlanRecords::ReadingPlanRecords(QObject* parent) : QObject(parent) {}

void ReadingPlanRecords::read() {
    follow();
    startDetached(runRead(++generation_),
                  {logSection(), QStringLiteral("Looking up the books of the reading plan")});
}

std::optional<Items> ReadingPlanRecords::record(qint64 id) const {
    const auto found = records_.constFind(id);
    // A book the library does not hold, or one not read yet, gives no record.
    if (found == records_.constEnd())
        return std::nullopt;
    return *found;
}

void ReadingPlanRecords::follow() {
    if (following_)
        return;
    following_ = true;
    DbSingleton::instance().tableChanges().follow(this, DatabaseChanges::titleTables(),
                                                  [this] { read(); });
}

QCoro::Task<> ReadingPlanRecords::runRead(int generation) {
    QPointer<ReadingPlanRecords> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    // The object may have been destroyed, or a newer read started, while getDb was awaited. Either
    // way this run stops without touching the records.
    if (!self || generation != self->generation_)
        co_return;
    QList<Items> found;
    // Without a library the map becomes empty, but recordsRead is still emitted.
    if (dao) {
        auto reading = dao->getBooks(planBookIds());
        found = co_await std::move(reading);
    }
    if (!self || generation != self->generation_)
        co_return;
    QHash<qint64, Items> records;
    for (Items& record : found)
        records.insert(record.id.value_or(0), std::move(record));
    self->records_ = std::move(records);
    Q_EMIT self->recordsRead();
}

} // namespace zelvo
