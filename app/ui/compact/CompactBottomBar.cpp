/*
 * Draws the phone's bottom navigation bar as a row of checkable tool buttons built from
 * entryTable. The selected entry is tinted in the primary colour and the rest in grey. Clicks and
 * arrow keys emit entryTapped with an entry's position. The owner then calls setSelected, which
 * moves the check, the tint and the bar's single Tab stop. Labels follow language changes and
 * colours follow the look.
 */
#include "CompactBottomBar.h"

#include "CompactPainting.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace zelvo {

namespace {

struct Entry {
    const char* labelKey;
    const char* icon;
};

// A row's index is the position that entryTapped carries and setSelected takes, so reordering rows
// changes which page each position means.
constexpr Entry entryTable[CompactBottomBar::entryCount] = {
    {"nav.qavmirim", "assets/images/ic_qavmirim.svg"},
    {"nav.books", "assets/images/book.svg"},
    {"nav.audios", "assets/images/music.svg"},
    {"nav.shop", "assets/images/shopping-cart.svg"},
    {"nav.profile", "assets/images/user.svg"},
};

} // namespace

CompactBottomBar::CompactBottomBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bottomBar"));
    setFixedHeight(barHeight);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int position = 0; position < entryCount; ++position) {
        auto* entry = new QToolButton(this);
        entry->setObjectName(QStringLiteral("bottomBarEntry%1").arg(position));
        entry->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        entry->setAutoRaise(true);
        entry->setCheckable(true);
        entry->setIconSize(QSize(24, 24));
        entry->setFont(CompactPainting::font(11, 500));
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        entry->setCursor(Qt::PointingHandCursor);
        // One stop for the bar: Tab enters it at the selected entry, the arrows move inside.
        entry->setFocusPolicy(Qt::ClickFocus);
        entry->installEventFilter(this);
        // A click has already toggled the entry's check. Resetting it keeps the check where
        // selected_ says until the owner calls setSelected. For example, tapping entry 3 while
        // entry 1 is selected leaves 3 unchecked.
        connect(entry, &QToolButton::clicked, this, [this, position] {
            entries_.at(position)->setChecked(position == selected_);
            Q_EMIT entryTapped(position);
        });
        layout->addWidget(entry);
        entries_ << entry;
    }
    retranslate();
    followLook(this, [this] { repaintEntries(); });
}

void CompactBottomBar::setSelected(int position) {
    selected_ = position;
    for (int each = 0; each < entryCount; ++each) {
        entries_.at(each)->setChecked(each == position);
        // Only the selected entry takes Tab focus. With a negative position, meaning none
        // selected, the first entry does, so the bar stays reachable by Tab.
        entries_.at(each)->setFocusPolicy(
            each == position || (position < 0 && each == 0) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    repaintEntries();
    // Arrow keys focus an entry before the owner selects it, so the focused entry is announced
    // again once it is selected.
    if (position >= 0 && entries_.at(position)->hasFocus()) {
        QAccessibleEvent selected(entries_.at(position), QAccessible::Focus);
        QAccessible::updateAccessibility(&selected);
    }
}

void CompactBottomBar::repaintEntries() {
    const Look look = Look::current();
    QPalette shown = palette();
    shown.setColor(QPalette::Window, look.card);
    setPalette(shown);
    for (int position = 0; position < entryCount; ++position) {
        QToolButton* entry = entries_.at(position);
        // Icon and text share one colour, chosen from selected_; the focus border always uses the
        // primary colour.
        const QColor colour = position == selected_ ? Colors::primaryColor : Colors::greyColor;
        entry->setIcon(AssetIcons::tintedIcon(QString::fromLatin1(entryTable[position].icon),
                                              entry->iconSize(), colour));
        entry->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }"
                                            "QToolButton:focus { border-top: 2px solid %2; }")
                                 .arg(cssColor(colour), cssColor(Colors::primaryColor)));
    }
}

void CompactBottomBar::retranslate() {
    for (int position = 0; position < entryCount; ++position) {
        const QString label = qtTrId(entryTable[position].labelKey);
        entries_.at(position)->setText(label);
        entries_.at(position)->setAccessibleName(label);
    }
}

void CompactBottomBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool CompactBottomBar::eventFilter(QObject* watched, QEvent* event) {
    // Events on anything other than an entry, and anything other than a key press, go on
    // unhandled.
    const int position = entries_.indexOf(static_cast<QToolButton*>(watched));
    if (position < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int next = -1;
    // Moves wrap: with 5 entries, Right on 4 gives (4 + 1) % 5 = 0, and Left on 0 gives (0 + 5 -
    // 1) % 5 = 4.
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        next = (position + 1) % entryCount;
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        next = (position + entryCount - 1) % entryCount;
    else if (key == Qt::Key_Home)
        next = 0;
    else if (key == Qt::Key_End)
        next = entryCount - 1;
    if (next < 0)
        return QWidget::eventFilter(watched, event);
    // Returning true stops the button from also handling the key. The check still moves only when
    // the owner answers entryTapped with setSelected.
    entries_.at(next)->setFocus(Qt::TabFocusReason);
    Q_EMIT entryTapped(next);
    return true;
}

} // namespace zelvo
