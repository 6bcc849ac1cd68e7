/*
 * Builds the full page of the section's texts: a fixed-width left column with a search field, a
 * back button and the list of titles, and a reading area with the selected title and text.
 * QavmirimTexts holds the data. The search field feeds its search, the titles list feeds its
 * select, and each changed signal runs showTexts, which refreshes the list and the reading labels
 * from it. The constructor connects changed before calling load, so the first result reaches
 * showTexts. Colours are read from the current look once, while the page is built.
 */
#include "QavmirimFull.h"

#include "VerticalScroll.h"
#include "catalogue/StringExtensions.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/StyledContainer.h"
#include "section/QavmirimTexts.h"
#include "settings/Colors.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// A soft shadow: a 12-pixel blur, 1 pixel down, black at alpha 40 of 255.
void raiseWithShadow(QWidget* widget) {
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    widget->setGraphicsEffect(shadow);
}

} // namespace

QavmirimFull::QavmirimFull(QWidget* parent) : QWidget(parent), texts_(new QavmirimTexts(this)) {
    setObjectName(QStringLiteral("qavmirimFull"));
    setAccessibleName(qtTrId("qavmirim.texts"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget* left = buildLeft();
    row->addWidget(left);
    row->addWidget(buildRead(), 1);
    // Lifting the left column above its sibling lets its drop shadow paint over the reading area
    // instead of under it.
    left->raise();
    // The connection is made before load so no change signal from the first load is missed.
    connect(texts_, &QavmirimTexts::changed, this, &QavmirimFull::showTexts);
    texts_->load();
}

QWidget* QavmirimFull::buildLeft() {
    const Look look = Look::current();
    auto* left = new QFrame(this);
    left->setObjectName(QStringLiteral("leftPageQavmirim"));
    left->setFixedWidth(leftWidth);
    // Placeholders: %1 is the column background, %2 the field and item background, %3 the field
    // text, %4 the item text and %5 the accent colour for selection and focus.
    left->setStyleSheet(
        QStringLiteral(
            "#leftPageQavmirim { background: %1; }"
            "QLineEdit { background: %2; color: %3; border: none; border-radius: 6px;"
            " padding: 8px; font-size: 15px; }"
            "QListWidget { background: transparent; border: none; outline: none; font-size: 15px; }"
            "QListWidget::item { background: %2; color: %4; border-radius: 6px;"
            " padding: 12px; margin-bottom: 6px; font-size: 15px; }"
            "QListWidget::item:selected { background: %5; color: white; }"
            "QListWidget:focus { border: 1px solid %5; border-radius: 6px; }")
            .arg(cssColor(look.loginCard), cssColor(look.menuItemCard), cssColor(look.textDark),
                 cssColor(look.menuItemText), cssColor(Colors::primaryColor)));
    raiseWithShadow(left);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    searchField_ = new QLineEdit(left);
    searchField_->setObjectName(QStringLiteral("qavmirimTextSearch"));
    searchField_->setPlaceholderText(qtTrId("search.title"));
    searchField_->setAccessibleName(qtTrId("search.title"));
    searchField_->addAction(AssetIcons::tintedIcon(QStringLiteral("assets/images/search.svg"),
                                                   QSize(20, 20), look.textDark),
                            QLineEdit::LeadingPosition);
    // Every edit, including clearing the field, is passed to the texts as a new search.
    connect(searchField_, &QLineEdit::textChanged, texts_, &QavmirimTexts::search);
    column->addWidget(searchField_);

    backButton_ = new QPushButton(qtTrId("qavmirim.back"), left);
    backButton_->setObjectName(QStringLiteral("qavmirimBack"));
    backButton_->setAccessibleName(qtTrId("qavmirim.back"));
    backButton_->setCursor(Qt::PointingHandCursor);
    backButton_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/arrow-left.svg"),
                                                QSize(20, 20), Qt::white));
    backButton_->setStyleSheet(QStringLiteral("#qavmirimBack { background: %1; color: white;"
                                              " border: none; border-radius: 6px; padding: 10px;"
                                              " font-size: 16px; }"
                                              "#qavmirimBack:focus { border: 2px solid %2; }")
                                   .arg(cssColor(Colors::primaryColor), cssColor(look.textDark)));
    // Pops this page off its navigation stack through NavigationExtensions.
    connect(backButton_, &QPushButton::clicked, this, [this] { NavigationExtensions::pop(this); });
    column->addWidget(backButton_);

    titles_ = new QListWidget(left);
    titles_->setObjectName(QStringLiteral("qavmirimTitles"));
    titles_->setAccessibleName(qtTrId("qavmirim.texts"));
    titles_->setWordWrap(true);
    titles_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Choosing a row tells the texts which one is selected; their change then comes back through
    // showTexts.
    connect(titles_, &QListWidget::currentRowChanged, texts_, &QavmirimTexts::select);
    column->addWidget(titles_, 1);
    return left;
}

QWidget* QavmirimFull::buildRead() {
    const Look look = Look::current();
    auto* read = new QWidget(this);
    read->setObjectName(QStringLiteral("readPageQavmirim"));
    auto* column = new QVBoxLayout(read);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QFrame(read);
    bar->setObjectName(QStringLiteral("toolbarQavmirim"));
    bar->setFixedHeight(60);
    bar->setStyleSheet(
        QStringLiteral("#toolbarQavmirim { background: %1; }").arg(cssColor(look.loginCard)));
    raiseWithShadow(bar);
    column->addWidget(bar);

    auto* body = new QWidget(read);
    body->setObjectName(QStringLiteral("qavmirimTextBody"));
    auto* texts = new QVBoxLayout(body);
    texts->setContentsMargins(30, 30, 30, 30);
    texts->setSpacing(30);
    // The title is white or black and the body white or mid grey, chosen from the look at build
    // time.
    const QString titleColor = look.dark ? QStringLiteral("white") : QStringLiteral("black");
    const QString textColor = look.dark ? QStringLiteral("white") : QStringLiteral("#666666");
    shownTitle_ = new QLabel(body);
    shownTitle_->setObjectName(QStringLiteral("qavmirimTextTitle"));
    shownTitle_->setStyleSheet(
        QStringLiteral("font-size: 32px; font-weight: bold; color: %1;").arg(titleColor));
    shownText_ = new QLabel(body);
    shownText_->setObjectName(QStringLiteral("qavmirimText"));
    shownText_->setStyleSheet(QStringLiteral("font-size: 16px; color: %1;").arg(textColor));
    // Both labels are plain text, selectable with mouse and keyboard, and take focus so keyboard
    // users can reach and read them.
    for (QLabel* label : {shownTitle_, shownText_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        texts->addWidget(label);
    }
    texts->addStretch(1);
    textScroll_ =
        verticalScroll(body, QStringLiteral("qavmirimTextScroll"), read, ScrollFocus::ownStop);
    column->addWidget(
        new StyledContainer(textScroll_, std::nullopt, std::nullopt, std::nullopt, read), 1);
    return read;
}

void QavmirimFull::showTexts() {
    // Unset texts are treated as an empty list, which empties the titles.
    const QList<QavmirimModel> shown = texts_->texts().value_or(QList<QavmirimModel>());
    QStringList names;
    for (const QavmirimModel& text : shown)
        names.append(StringExtensions::maybeLatin(text.title));
    // The titles are rebuilt only when their texts differ, so a change that moves only the
    // selection keeps the existing items.
    QStringList listed;
    for (int row = 0; row < titles_->count(); ++row)
        listed.append(titles_->item(row)->text());
    {
        // Signals are blocked so clearing the list and setting its row do not feed
        // currentRowChanged back into texts_->select while its state is being shown.
        const QSignalBlocker quiet(titles_);
        if (listed != names) {
            titles_->clear();
            for (const QString& name : names) {
                auto* item = new QListWidgetItem(name, titles_);
                item->setData(Qt::AccessibleTextRole, name);
            }
        }
        titles_->setCurrentRow(texts_->selected());
    }
    const QavmirimModel selected = texts_->selectedText();
    // Title and text go through maybeLatin, as the list names do, so the heading matches the list
    // entry.
    shownTitle_->setText(StringExtensions::maybeLatin(selected.title));
    shownText_->setText(StringExtensions::maybeLatin(selected.text));
    // The text label and the scroll area are also named by the title, so a screen reader announces
    // which text it is in.
    shownTitle_->setAccessibleName(shownTitle_->text());
    shownText_->setAccessibleName(shownTitle_->text());
    textScroll_->setAccessibleName(shownTitle_->text());
}

} // namespace zelvo
