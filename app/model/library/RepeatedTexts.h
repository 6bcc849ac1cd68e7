#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace zelvo {

// Decodes the texts of one result column, making a value that repeats down the column (a
// language, a kind, a price, a year, an author's name) once and sharing it between the records
// that hold it: a list of tens of thousands of titles would otherwise keep one copy per record.
// A column whose values hardly repeat (titles, addresses) is soon decoded plainly, without the
// lookup. It keeps its own copy of the bytes it looks up, so the result's rows may be freed as
// they are read.
class RepeatedTexts {
public:
    QString text(QByteArrayView bytes);

private:
    // Cells looked at before a column of mostly distinct values is decoded plainly.
    static constexpr qsizetype trialCells = 256;

    QHash<QByteArray, QString> seen_;
    qsizetype looked_ = 0;
    bool plain_ = false;
};

} // namespace zelvo
