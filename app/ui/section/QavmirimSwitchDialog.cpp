/*
 * Builds the card that asks whether to show all books or only Qavmirim, opens it centred over a
 * dimmed overlay, and keeps its two option rows in step with the shared QavmirimSwitchChoice.
 * Tapping a row writes straight into the shared choice. The choice's selectedChanged signal then
 * calls showSelected, which moves the popup's current row, so the rows follow the choice wherever
 * it is changed. The next button reads the choice and closes the enclosing overlay. Options are
 * numbered from 1 and rows from 0, so each mapping between them subtracts one.
 */
#include "QavmirimSwitchDialog.h"

#include "kit/ChoicePopup.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/OverlayDialog.h"
#include "section/QavmirimSwitchChoice.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

// Focus is set only after OverlayDialog::open has placed the card, and it goes to the row of the
// option selected right now.
QavmirimSwitchDialog* showQavmirimSwitchDialog(QWidget* context) {
    auto* card = new QavmirimSwitchDialog();
    OverlayDialog::open(context, card, &OverlayDialog::centred, QColor(0, 0, 0, 90));
    card->option(QavmirimSwitchChoice::instance().selected())->setFocus(Qt::OtherFocusReason);
    return card;
}

namespace {

ChoicePopup* switchOptions() {
    // Each row's callback captures its own option number by value, so a tap writes just that
    // number into the shared choice.
    const auto select = [](int option) {
        return [option] { QavmirimSwitchChoice::instance().select(option); };
    };
    // The third field of each Choice is true only for the option selected when the popup is built.
    const int selected = QavmirimSwitchChoice::instance().selected();
    QList<ChoicePopup::Choice> choices{
        {qtTrId("qavmirim.all_books"), select(QavmirimSwitchChoice::allBooks),
         selected == QavmirimSwitchChoice::allBooks, QStringLiteral("switchOptionAll")},
        {qtTrId("qavmirim.only_qavmir"), select(QavmirimSwitchChoice::onlyQavmirim),
         selected == QavmirimSwitchChoice::onlyQavmirim, QStringLiteral("switchOptionOnly")},
    };
    ChoicePopup::Shape shape;
    // The 40 pixels match the card's 20-pixel left and right margins, so 500 - 40 = 460 fills the
    // inner width.
    shape.width = QavmirimSwitchDialog::cardWidth - 40;
    shape.rowHeight = 44;
    // The popup stays open after a tap, because the decision waits for the next button.
    shape.closesOnChoice = false;
    return new ChoicePopup(qtTrId("nav.only_qavmirim"), choices, shape);
}

} // namespace

QavmirimSwitchDialog::QavmirimSwitchDialog() : options_(switchOptions()) {
    setObjectName(QStringLiteral("qavmirimSwitchDialog"));
    setAccessibleName(qtTrId("nav.only_qavmirim"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    setStyleSheet(QStringLiteral("#qavmirimSwitchDialog { background: %1; border-radius: 8px; }"
                                 "#switchQuestion { color: %2; font-size: 18px; }")
                      .arg(cssColor(look.loginCard), cssColor(look.textDark)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* question = new QLabel(qtTrId("qavmirim.qavmir_text_books"), this);
    question->setObjectName(QStringLiteral("switchQuestion"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    // switchOptions made the popup without a parent, so the card takes ownership of it here,
    // before the layout places it.
    options_->setParent(this);
    column->addWidget(options_);
    // With this as the context object, the connection to the singleton ends when the dialog is
    // destroyed.
    connect(&QavmirimSwitchChoice::instance(), &QavmirimSwitchChoice::selectedChanged, this,
            &QavmirimSwitchDialog::showSelected);
    next_ = myElevatedButton(
        qtTrId("qavmirim.next"), [this] { next(); }, false, std::nullopt, this);
    next_->setAccessibleName(qtTrId("qavmirim.next"));
    column->addSpacing(8);
    column->addWidget(next_);
}

QAbstractButton* QavmirimSwitchDialog::option(int number) const {
    // Option 1 maps to row 0 and option 2 to row 1; QList::value gives nullptr for any other
    // number.
    return options_->rows().value(number - 1);
}

void QavmirimSwitchDialog::showSelected() {
    // Selected option 2, for example, makes row 1 current.
    options_->setCurrent(QavmirimSwitchChoice::instance().selected() - 1);
}

void QavmirimSwitchDialog::next() {
    // Choosing all books leaves the preference as it was rather than setting it to false.
    if (QavmirimSwitchChoice::instance().selected() == QavmirimSwitchChoice::onlyQavmirim) {
        Preferences::instance().setOnlyQavmirim(true);
    }
    OverlayDialog::closeEnclosing(this);
}

} // namespace zelvo
