/*
 * Builds the whole reading plan as one scrolling column. Each heading of
 * ReadingPlan::readingSystemList becomes a green label, and each book becomes a
 * ReadingPlanListItem that opens its details on the given stack. A ReadingPlanRecords object owned
 * by the page is asked to read once at construction. When it reports recordsRead, every row is
 * given the record for its book id, and recordsShown is emitted. Look changes restyle the page and
 * every row, and Escape pops the page.
 */
#include "ReadingSystemPage.h"

#include "CompactTitleBar.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/ReadingPlanListItem.h"
#include "section/ReadingPlan.h"
#include "section/ReadingPlanRecords.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

ReadingSystemPage::ReadingSystemPage(NavigationStack& stack, QWidget* parent)
    : QWidget(parent), stack_(stack), records_(new ReadingPlanRecords(this)) {
    setObjectName(QStringLiteral("compactReadingSystemPage"));
    setAccessibleName(qtTrId("qavmirim.reading_system"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CompactTitleBar(qtTrId("qavmirim.reading_system"), this));
    column->addWidget(buildList(), 1);
    // The connection is made before read() is called, so an answer delivered during read() is
    // still shown.
    connect(records_, &ReadingPlanRecords::recordsRead, this, &ReadingSystemPage::showRecords);
    followLook(this, [this] { applyLook(); });
    records_->read();
}

QWidget* ReadingSystemPage::buildList() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("planContent"));
    auto* entries = new QVBoxLayout(content);
    entries->setContentsMargins(0, 0, 0, 16);
    entries->setSpacing(0);
    // Each plan entry is either a heading (DItem) or a book (CItem). Any other alternative adds
    // nothing.
    for (const FItem& entry : ReadingPlan::readingSystemList()) {
        if (const auto* heading = std::get_if<DItem>(&entry)) {
            auto* label = new QLabel(content);
            label->setObjectName(QStringLiteral("planHeading"));
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setFixedHeight(headingHeight);
            // The key is copied into a QByteArray that the lambda owns. This keeps the bytes
            // passed to qtTrId alive for every later language change.
            const QByteArray key = heading->headingKey.toLatin1();
            followLanguage(label, [label, key] {
                label->setText(qtTrId(key.constData()));
                label->setAccessibleName(label->text());
            });
            headings_.append(label);
            entries->addWidget(label);
        } else if (const auto* book = std::get_if<CItem>(&entry)) {
            auto* row = new ReadingPlanListItem(*book, stack_, content);
            rows_.append(row);
            entries->addWidget(row);
        }
    }
    // The stretch keeps the entries at the top when the list is shorter than the viewport.
    entries->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("planScroll"));
    // A resizable widget makes the content as wide as the viewport. Together with the horizontal
    // bar switched off, rows wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void ReadingSystemPage::applyLook() {
    const Look look = Look::current();
    QPalette colours = palette();
    // The background is set through the palette because the page fills its background
    // automatically.
    colours.setColor(QPalette::Window, look.background);
    setPalette(colours);
    setStyleSheet(QStringLiteral("#planScroll, #planContent { background: transparent; }"
                                 "#planHeading { background: %1; color: white; font-size: 17px;"
                                 " font-weight: 600; }")
                      .arg(cssColor(Colors::primaryColor)));
    // Rows are restyled here rather than by themselves, so they change together with the page.
    for (ReadingPlanListItem* row : rows_)
        row->applyLook();
}

void ReadingSystemPage::showRecords() {
    for (ReadingPlanListItem* row : rows_)
        row->showRecord(records_->record(row->book().id));
    Q_EMIT recordsShown();
}

void ReadingSystemPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
