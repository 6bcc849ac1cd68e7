#include "QavmirimSwitchDialog.h"

#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/OverlayDialog.h"
#include "section/QavmirimSwitchChoice.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelvo {

QavmirimSwitchDialog* showQavmirimSwitchDialog(QWidget* context) {
    auto* card = new QavmirimSwitchDialog();
    OverlayDialog::open(context, card, &OverlayDialog::centred, QColor(0, 0, 0, 90));
    card->option(QavmirimSwitchChoice::instance().selected())->setFocus(Qt::OtherFocusReason);
    return card;
}

QavmirimSwitchDialog::QavmirimSwitchDialog()
    : allBooks_(new QRadioButton(qtTrId("qavmirim.all_books"), this)),
      onlyQavmirim_(new QRadioButton(qtTrId("qavmirim.only_qavmir"), this)) {
    setObjectName(QStringLiteral("qavmirimSwitchDialog"));
    setAccessibleName(qtTrId("nav.only_qavmirim"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    setStyleSheet(
        QStringLiteral("#qavmirimSwitchDialog { background: %1; border-radius: 8px; }"
                       "#switchQuestion { color: %2; font-size: 18px; }"
                       "#switchOption { border: 1px solid %3; border-radius: 6px; }"
                       "QRadioButton { color: %2; font-size: 16px; spacing: 10px; }"
                       "QRadioButton::indicator { width: 16px; height: 16px; border-radius: 10px;"
                       " border: 2px solid %3; }"
                       "QRadioButton::indicator:checked { border: 6px solid %4; width: 8px;"
                       " height: 8px; background: white; }"
                       "QRadioButton:focus { text-decoration: underline; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(Colors::greyColor),
                 cssColor(Colors::primaryColor)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* question = new QLabel(qtTrId("qavmirim.qavmir_text_books"), this);
    question->setObjectName(QStringLiteral("switchQuestion"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    allBooks_->setObjectName(QStringLiteral("switchOptionAll"));
    onlyQavmirim_->setObjectName(QStringLiteral("switchOptionOnly"));
    column->addWidget(optionRow(allBooks_));
    column->addWidget(optionRow(onlyQavmirim_));
    // The buttons sit in separate rows, so they are made exclusive by a group.
    auto* options = new QButtonGroup(this);
    options->addButton(allBooks_, QavmirimSwitchChoice::allBooks);
    options->addButton(onlyQavmirim_, QavmirimSwitchChoice::onlyQavmirim);
    connect(allBooks_, &QRadioButton::clicked, this,
            [] { QavmirimSwitchChoice::instance().select(QavmirimSwitchChoice::allBooks); });
    connect(onlyQavmirim_, &QRadioButton::clicked, this,
            [] { QavmirimSwitchChoice::instance().select(QavmirimSwitchChoice::onlyQavmirim); });
    connect(&QavmirimSwitchChoice::instance(), &QavmirimSwitchChoice::selectedChanged, this,
            &QavmirimSwitchDialog::showSelected);
    next_ = myElevatedButton(
        qtTrId("qavmirim.next"), [this] { next(); }, false, std::nullopt, this);
    next_->setAccessibleName(qtTrId("qavmirim.next"));
    column->addSpacing(8);
    column->addWidget(next_);
    showSelected();
}

QWidget* QavmirimSwitchDialog::optionRow(QRadioButton* button) {
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("switchOption"));
    row->setFixedHeight(44);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    button->setParent(row);
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    return row;
}

void QavmirimSwitchDialog::showSelected() {
    const int selected = QavmirimSwitchChoice::instance().selected();
    allBooks_->setChecked(selected == QavmirimSwitchChoice::allBooks);
    onlyQavmirim_->setChecked(selected == QavmirimSwitchChoice::onlyQavmirim);
}

void QavmirimSwitchDialog::next() {
    if (QavmirimSwitchChoice::instance().selected() == QavmirimSwitchChoice::onlyQavmirim) {
        Preferences::instance().setOnlyQavmirim(true);
    }
    OverlayDialog::closeEnclosing(this);
}

} // namespace zelvo
