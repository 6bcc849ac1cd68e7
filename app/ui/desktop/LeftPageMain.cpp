/*
 * Builds the main window's left column once: the logo, one menu entry per section, and the About
 * entry at the bottom. Afterwards it only updates those widgets in place. The navigation state
 * marks the selected entry, and the sign-in signal shows or hides the payments entry. The
 * only-Qavmirim setting checks the switch on the home entry. A language change relabels
 * everything. Choosing an entry emits the new navigation state and takes the right pane back to
 * its root.
 */
#include "LeftPageMain.h"

#include "AboutDesktop.h"
#include "LogoName.h"
#include "MenuItem.h"
#include "kit/CachedShadowEffect.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "kit/ToggleSwitch.h"
#include "navigation/NavBarCubit.h"
#include "section/QavmirimSwitchDialog.h"
#include "settings/Preferences.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zelvo {

namespace {

struct SectionEntry {
    const char* labelKey;
    const char* icon;
    NavBarState state;
};

// Every section entry, top to bottom; the order history only shows while signed in.
QList<SectionEntry> sectionEntries() {
    // The entries appear in this order. The label keys are translated on build and again on every
    // language change.
    return {
        {"nav.qavmirim", "assets/icons/qavmirim.svg", NavBarState::home()},
        {"nav.books_desktop", "assets/icons/book.svg", NavBarState::books()},
        {"nav.audios_desktop", "assets/icons/headphones.svg", NavBarState::audiobooks()},
        {"nav.shop", "assets/icons/shopping-cart.svg", NavBarState::shop()},
        {"home.discount", "assets/icons/discount.svg", NavBarState::discount()},
        {"nav.authors", "assets/icons/poetry 1.svg", NavBarState::authors()},
        {"profile.readed", "assets/icons/ic_readed.svg", NavBarState::readed()},
        {"nav.saved", "assets/icons/bookmark.svg", NavBarState::saved()},
        {"payments.title", "assets/icons/payments.svg", NavBarState::payments()},
    };
}

constexpr const char* aboutLabelKey = "nav.about";

} // namespace

LeftPageMain::LeftPageMain(NavigationStack* pane, QWidget* parent) : QFrame(parent), pane_(pane) {
    setObjectName(QStringLiteral("leftPageMain"));
    setFixedWidth(columnWidth);
    // The shadow falls 2 px to the right, onto the pane beside the column.
    setGraphicsEffect(new CachedShadowEffect(10, QPointF(2, 0), QColor(0, 0, 0, 40), this));
    followLook(this, [this] {
        setStyleSheet(QStringLiteral("#leftPageMain { background: %1; }")
                          .arg(cssColor(Look::current().loginCard)));
    });
    // The column must be built before the lines below run. Building it creates the switch that
    // onlyQavmirim_ points to, and without it the setChecked call would dereference null.
    buildColumn();
    NavBarCubit& navigation = NavBarCubit::instance();
    showState(navigation.state());
    // Signals keep the column in step after construction. Each handler changes only existing
    // widgets, so keyboard focus is not lost.
    connect(&navigation, &NavBarCubit::stateChanged, this, &LeftPageMain::showState);
    Preferences& preferences = Preferences::instance();
    showSignIn(!preferences.getToken().isEmpty());
    connect(&preferences, &Preferences::signedInChanged, this, &LeftPageMain::showSignIn);
    onlyQavmirim_->setChecked(preferences.getOnlyQavmirim());
    connect(&preferences, &Preferences::onlyQavmirimChanged, onlyQavmirim_,
            &QAbstractButton::setChecked);
}

void LeftPageMain::buildColumn() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 10);
    column->setSpacing(8);
    column->addWidget(new LogoName(this));
    column->addSpacing(24);
    for (const SectionEntry& entry : sectionEntries()) {
        const NavBarState target = entry.state;
        // Only the home entry carries a trailing widget: the only-Qavmirim switch.
        QWidget* trailing = target == NavBarState::home() ? makeOnlyQavmirimSwitch() : nullptr;
        auto* item = new MenuItem(
            qtTrId(entry.labelKey), QString::fromLatin1(entry.icon),
            [this, target] { select(target); }, false, trailing, this);
        column->addWidget(item);
        // The label key is kept, not the translated text, so retranslate can look the label up
        // again.
        sections_.append({item, entry.labelKey, target});
    }
    column->addStretch(1);
    about_ = new MenuItem(
        qtTrId(aboutLabelKey), QStringLiteral("assets/icons/alert-circle.svg"),
        [this] { showAbout(this); }, false, nullptr, this);
    column->addWidget(about_);
}

// Hidden entries, such as payments while signed out, are skipped. About is always last.
QList<MenuItem*> LeftPageMain::entries() const {
    QList<MenuItem*> shown;
    for (const Section& section : sections_) {
        if (!section.item->isHidden())
            shown.append(section.item);
    }
    shown.append(about_);
    return shown;
}

void LeftPageMain::showState(const NavBarState& state) {
    // Entries are matched on the state's index alone, so any state with the same index selects the
    // entry.
    for (const Section& section : sections_)
        section.item->setSelected(section.state.index == state.index);
}

void LeftPageMain::showSignIn(bool signedIn) {
    for (const Section& section : sections_) {
        // Only the payments entry depends on sign-in. All other entries stay visible.
        if (section.state == NavBarState::payments())
            section.item->setVisible(signedIn);
    }
}

void LeftPageMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void LeftPageMain::retranslate() {
    for (const Section& section : sections_)
        section.item->setLabel(qtTrId(section.labelKey));
    about_->setLabel(qtTrId(aboutLabelKey));
    onlyQavmirim_->setAccessibleName(qtTrId("nav.only_qavmirim"));
    onlyQavmirim_->setToolTip(qtTrId("nav.only_qavmirim"));
}

QAbstractButton* LeftPageMain::makeOnlyQavmirimSwitch() {
    auto* toggle = new ToggleSwitch();
    toggle->setObjectName(QStringLiteral("onlyQavmirimSwitch"));
    toggle->setAccessibleName(qtTrId("nav.only_qavmirim"));
    toggle->setToolTip(qtTrId("nav.only_qavmirim"));
    // Turning the switch off writes the setting directly. Turning it on only opens the dialog, and
    // the check then comes from the onlyQavmirimChanged signal.
    connect(toggle, &ToggleSwitch::clicked, this, [this, toggle](bool on) {
        if (on) {
            // The dialog decides; until it changes the setting the switch stays off.
            toggle->setChecked(false);
            showQavmirimSwitchDialog(this);
            return;
        }
        Preferences::instance().setOnlyQavmirim(false);
    });
    onlyQavmirim_ = toggle;
    return toggle;
}

void LeftPageMain::select(const NavBarState& state) {
    NavBarCubit::instance().emitState(state);
    // The pane is held by a QPointer, so a destroyed pane is skipped rather than dereferenced.
    if (pane_)
        pane_->popToRoot();
}

} // namespace zelvo
