#pragma once

#include "records/Items.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <optional>

namespace zelvo {

// The library records of the reading plan's books, read in one query; from the first reading on
// they are read again after each write to the tables of the titles.
class ReadingPlanRecords : public QObject {
    Q_OBJECT
public:
    explicit ReadingPlanRecords(QObject* parent = nullptr);

    // Reads the records; a reading under way gives way to the newest.
    void read();
    // The record of a plan book, or nothing when the library does not hold it.
    std::optional<Items> record(qint64 id) const;

Q_SIGNALS:
    // `record` answers from the latest reading.
    void recordsRead();

private:
    void follow();
    QCoro::Task<> runRead(int generation);

    QHash<qint64, Items> records_;
    int generation_ = 0;
    bool following_ = false;
};

} // namespace zelvo
