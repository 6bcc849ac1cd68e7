/*
 * Shows the reading plan as one bordered box per stage list from ReadingPlan::stageLists. Each box
 * holds heading labels and ReadingPlanListItem rows separated by one-pixel dividers, all inside a
 * vertical scroll inside a styled card. The constructor builds the layout, connects the records
 * holder and look changes, applies the look, and only then asks records_ to read. When recordsRead
 * arrives, showRecords gives each row its record by book id and emits recordsShown. headings_ and
 * rows_ are filled once, during building, in top-to-bottom order.
 */
#include "ReadingSystemPageDesktop.h"

#include "VerticalScroll.h"
#include "base/StartDetached.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/ReadingPlanListItem.h"
#include "kit/StyledContainer.h"
#include "kit/TitleText.h"
#include "kit/Toolbar.h"
#include "section/ReadingPlan.h"
#include "section/ReadingPlanRecords.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Every stage heading gets this fixed height.
constexpr int headingHeight = 44;

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("planDivider"));
    line->setFixedHeight(1);
    return line;
}

} // namespace

ReadingSystemPageDesktop::ReadingSystemPageDesktop(NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), windowStack_(windowStack), records_(new ReadingPlanRecords(this)) {
    setObjectName(QStringLiteral("readingSystemPage"));
    setAccessibleName(qtTrId("qavmirim.reading_system"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Toolbar({}, Preferences::instance(), nullptr, this));
    column->addWidget(buildBox(), 1);
    // Connected before read() is called, so even an answer emitted during that call reaches
    // showRecords.
    connect(records_, &ReadingPlanRecords::recordsRead, this,
            &ReadingSystemPageDesktop::showRecords);
    connect(&AppSettingsNotifier::instance(), &AppSettingsNotifier::lookChanged, this,
            &ReadingSystemPageDesktop::applyLook);
    // applyLook styles box_, which buildBox sets, so this call must come after buildBox.
    applyLook();
    records_->read();
}

QWidget* ReadingSystemPageDesktop::buildBox() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("planContent"));
    auto* entries = new QVBoxLayout(content);
    // No top or left margin here; the title and the stage wrappers carry their own left offsets.
    entries->setContentsMargins(0, 0, 32, 32);
    entries->setSpacing(20);
    entries->addWidget(new TitleText(qtTrId("qavmirim.reading_system"), QMargins(16, 24, 0, 0),
                                     NavigationExtensions::popAction(this), this));
    for (const QList<FItem>& stage : ReadingPlan::stageLists()) {
        auto* stageBox = new QFrame(content);
        stageBox->setObjectName(QStringLiteral("planStage"));
        auto* stageColumn = new QVBoxLayout(stageBox);
        stageColumn->setContentsMargins(0, 0, 0, 0);
        stageColumn->setSpacing(0);
        for (const FItem& entry : stage) {
            // A divider goes before every entry except the first, so a stage of three entries gets
            // two dividers.
            if (stageColumn->count() > 0)
                stageColumn->addWidget(divider(stageBox));
            if (const auto* heading = std::get_if<DItem>(&entry)) {
                auto* label =
                    new QLabel(qtTrId(heading->headingKey.toLatin1().constData()), stageBox);
                label->setObjectName(QStringLiteral("planHeading"));
                label->setTextFormat(Qt::PlainText);
                label->setFixedHeight(headingHeight);
                label->setContentsMargins(16, 0, 16, 0);
                // The accessible name repeats the heading text as it was translated when the page
                // was built.
                label->setAccessibleName(label->text());
                headings_.append(label);
                stageColumn->addWidget(label);
            } else if (const auto* book = std::get_if<CItem>(&entry)) {
                auto* row = new ReadingPlanListItem(*book, windowStack_, stageBox);
                rows_.append(row);
                stageColumn->addWidget(row);
            }
        }
        // The wrapper's 32-pixel left margin indents each stage box, matching the 32-pixel right
        // margin of the content.
        auto* stageFrame = new QWidget(content);
        auto* indent = new QVBoxLayout(stageFrame);
        indent->setContentsMargins(32, 0, 0, 0);
        indent->addWidget(stageBox);
        entries->addWidget(stageFrame);
    }
    // The stretch keeps the stages packed at the top when they are shorter than the view.
    entries->addStretch(1);
    QScrollArea* scroll = verticalScroll(content, QStringLiteral("planScroll"), this);
    auto* container = new StyledContainer(scroll, std::nullopt, std::nullopt, std::nullopt, this);
    // box_ is the card inside the container, and it is the widget that applyLook styles.
    box_ = container->card();
    return container;
}

void ReadingSystemPageDesktop::applyLook() {
    const Look look = Look::current();
    // Set on the card, these selectors reach the scroll, the content, the stages, the dividers and
    // the headings inside it; %2 colours both the stage borders and the dividers.
    box_->setStyleSheet(QStringLiteral("#styledCard { background: %1; border-radius: 6px; }"
                                       "#planScroll, #planContent { background: transparent; }"
                                       "#planStage { border: 1px solid %2; border-radius: 8px; }"
                                       "#planDivider { background: %2; border: none; }"
                                       "#planHeading { color: %3; font-size: 24px; }")
                            .arg(cssColor(look.loginCard), cssColor(Colors::borderColor),
                                 cssColor(Colors::primaryColor)));
    for (ReadingPlanListItem* row : rows_)
        row->applyLook();
}

void ReadingSystemPageDesktop::showRecords() {
    for (ReadingPlanListItem* row : rows_)
        row->showRecord(records_->record(row->book().id));
    Q_EMIT recordsShown();
}

} // namespace zelvo
