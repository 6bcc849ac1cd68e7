/*
 * Shows one book of a reading plan as a flat clickable row with its title and a check box marking
 * it read. The book is always given, while the record with the read state arrives later through
 * showRecord, and every change redraws the texts. Clicking the row opens the record's details on
 * the window's navigation stack, but only once a record has been given.
 */
#include "ReadingPlanListItem.h"

#include "FeatureScreens.h"
#include "Look.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/StringExtensions.h"
#include "settings/Colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zelvo {

ReadingPlanListItem::ReadingPlanListItem(CItem book, NavigationStack& windowStack, QWidget* parent)
    : QPushButton(parent), book_(std::move(book)), windowStack_(windowStack),
      title_(new QLabel(this)), readBox_(new QCheckBox(this)) {
    setObjectName(QStringLiteral("planBookRow"));
    setMinimumHeight(rowHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 4);
    title_->setObjectName(QStringLiteral("planBookTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    // Mouse events pass through the title and box to the row, so a click anywhere on them counts
    // as a click on the row.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box shows the record's state; the user cannot change it.
    readBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Tab stops only at the row, which carries the read state in its accessible name.
    readBox_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(title_, 1);
    row->addWidget(readBox_);
    connect(this, &QPushButton::clicked, this, &ReadingPlanListItem::openDetails);
    showTexts();
    applyLook();
}

QString ReadingPlanListItem::titleText() const {
    // Until a record arrives, the title is treated as not Russian.
    const bool russian = record_ && BookExtensions::isRus(*record_);
    return StringExtensions::maybeLatin(book_.title, russian);
}

void ReadingPlanListItem::showRecord(std::optional<Items> record) {
    // Passing no record clears the read mark and makes clicks do nothing again.
    record_ = std::move(record);
    showTexts();
}

void ReadingPlanListItem::showTexts() {
    const QString title = titleText();
    title_->setText(title);
    // A record without a read field counts as not read.
    const bool read = record_ && record_->read.value_or(false);
    readBox_->setChecked(read);
    readBox_->setAccessibleName(qtTrId(read ? "qavmirim.read_mark" : "qavmirim.not_read_mark"));
    setAccessibleName(title + QStringLiteral(", ") +
                      qtTrId(read ? "qavmirim.read_mark" : "qavmirim.not_read_mark"));
}

void ReadingPlanListItem::applyLook() {
    const Look look = Look::current();
    // A focused row is marked only by the menu card background, since the button draws no border.
    setStyleSheet(
        QStringLiteral("#planBookRow { border: none; background: transparent; text-align: left; }"
                       "#planBookRow:focus { background: %1; }"
                       "#planBookTitle { color: %2; font-size: 16px; }"
                       "QCheckBox::indicator { width: 18px; height: 18px; border-radius: 3px;"
                       " border: 2px solid %3; background: transparent; }"
                       "QCheckBox::indicator:checked { background: %4; border-color: %4;"
                       " image: url(:/assets/images/check_white.svg); }")
            .arg(cssColor(look.menuItemCard), cssColor(look.textDark), cssColor(Colors::greyColor),
                 cssColor(Colors::primaryColor)));
}

void ReadingPlanListItem::openDetails() {
    // Without a record there is nothing to show, so the click is ignored.
    if (record_)
        FeatureScreens::current().showDetails(this, windowStack_, *record_);
}

} // namespace zelvo
