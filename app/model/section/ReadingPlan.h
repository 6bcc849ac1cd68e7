#pragma once

#include <QList>
#include <QString>
#include <variant>

namespace zelvo {

// A stage heading of the reading plan: the translation key of the stage's name.
struct DItem {
    QString headingKey;
    bool operator==(const DItem&) const = default;
};

// A book of the reading plan: its catalogue id and its title in Cyrillic.
struct CItem {
    qint64 id = 0;
    QString title;
    bool operator==(const CItem&) const = default;
};

// One entry of the plan.
using FItem = std::variant<DItem, CItem>;

// The fixed course of the section author's books in six stages.
namespace ReadingPlan {
// The stage lists, each its heading followed by its books in order.
QList<FItem> firstList();
QList<FItem> secondList();
QList<FItem> thirdList();
QList<FItem> forthList();
QList<FItem> fifthList();
QList<FItem> erkinList();
// Every stage list in that order.
QList<QList<FItem>> stageLists();
// The stage lists joined: 6 headings and 106 books.
QList<FItem> readingSystemList();
} // namespace ReadingPlan

} // namespace zelvo
