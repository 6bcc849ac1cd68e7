#pragma once

#include "records/Items.h"
#include "section/ReadingPlan.h"

#include <QPushButton>
#include <optional>

class QCheckBox;
class QLabel;

namespace zelvo {

class NavigationStack;

// A book row of the reading plan: the plan's title in the interface's script and a check box
// that shows whether the catalogue record is marked read. The box follows the record and
// cannot be changed here; a tap opens the record's details dialog once the record is known.
class ReadingPlanListItem : public QPushButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    // The details dialog opens readers and players on `windowStack`.
    ReadingPlanListItem(CItem book, NavigationStack& windowStack, QWidget* parent = nullptr);

    const CItem& book() const { return book_; }
    const std::optional<Items>& record() const { return record_; }
    QCheckBox* readBox() const { return readBox_; }
    QString titleText() const;
    // The catalogue record of the book, or nothing when the catalogue does not have it.
    void showRecord(std::optional<Items> record);
    void applyLook();

private:
    void openDetails();
    void showTexts();

    CItem book_;
    NavigationStack& windowStack_;
    std::optional<Items> record_;
    QLabel* title_;
    QCheckBox* readBox_;
};

} // namespace zelvo
