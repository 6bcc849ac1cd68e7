/*
 * Builds the reading plan's entries from the fixed stage data in ReadingPlanBooks. Each of the six
 * stages becomes a list that starts with its heading, followed by its books in order.
 * readingSystemList joins the stages in the order stageLists gives.
 */
#include "ReadingPlan.h"

#include "ReadingPlanBooks.h"

namespace zelvo::ReadingPlan {

namespace {

QList<FItem> stageList(const ReadingPlanBooks::Stage& stage) {
    QList<FItem> entries;
    // There is one slot for each book plus one for the heading.
    entries.reserve(qsizetype(stage.books.size()) + 1);
    entries.append(DItem{QString::fromLatin1(stage.headingKey)});
    for (const ReadingPlanBooks::Book& book : stage.books)
        entries.append(
            CItem{book.id, QString::fromUtf16(book.title.data(), qsizetype(book.title.size()))});
    return entries;
}

} // namespace

QList<FItem> firstList() {
    // The stage indexes 0 to 5 give the first, second, third, fourth and fifth stages and then
    // "erkin", in that order.
    return stageList(ReadingPlanBooks::stages[0]);
}
QList<FItem> secondList() {
    return stageList(ReadingPlanBooks::stages[1]);
}
QList<FItem> thirdList() {
    return stageList(ReadingPlanBooks::stages[2]);
}
QList<FItem> forthList() {
    return stageList(ReadingPlanBooks::stages[3]);
}
QList<FItem> fifthList() {
    return stageList(ReadingPlanBooks::stages[4]);
}
QList<FItem> erkinList() {
    return stageList(ReadingPlanBooks::stages[5]);
}

QList<QList<FItem>> stageLists() {
    return {firstList(), secondList(), thirdList(), forthList(), fifthList(), erkinList()};
}

QList<FItem> readingSystemList() {
    QList<FItem> joined;
    for (const QList<FItem>& stage : stageLists())
        joined.append(stage);
    return joined;
}

} // namespace zelvo::ReadingPlan
