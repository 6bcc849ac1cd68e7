#include "LeftPageMain.h"

#include "AboutDesktop.h"
#include "DesktopSeams.h"
#include "LogoName.h"
#include "Look.h"
#include "MenuItem.h"
#include "ToggleSwitch.h"
#include "navigation/NavBarCubit.h"
#include "settings/Preferences.h"
#include "shell/NavigationStack.h"
#include "shell/RetireWidget.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

namespace zelvo {

namespace {

struct Entry {
    const char* labelKey;
    const char* icon;
    NavBarState state;
};

QList<Entry> sectionEntries(bool signedIn) {
    QList<Entry> entries{
        {"nav.qavmirim", "assets/icons/qavmirim.svg", NavBarState::home()},
        {"nav.books_desktop", "assets/icons/book.svg", NavBarState::books()},
        {"nav.audios_desktop", "assets/icons/headphones.svg", NavBarState::audiobooks()},
        {"nav.shop", "assets/icons/shopping-cart.svg", NavBarState::shop()},
        {"home.discount", "assets/icons/discount.svg", NavBarState::discount()},
        {"nav.authors", "assets/icons/poetry 1.svg", NavBarState::authors()},
        {"profile.readed", "assets/icons/ic_readed.svg", NavBarState::readed()},
        {"nav.saved", "assets/icons/bookmark.svg", NavBarState::saved()},
    };
    if (signedIn)
        entries.append({"payments.title", "assets/icons/payments.svg", NavBarState::payments()});
    return entries;
}

} // namespace

LeftPageMain::LeftPageMain(NavigationStack* pane, QWidget* parent)
    : QFrame(parent), pane_(pane), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("leftPageMain"));
    setFixedWidth(columnWidth);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(2, 0);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
    layout_->setContentsMargins(0, 0, 0, 0);
    NavBarCubit& navigation = NavBarCubit::instance();
    rebuild(navigation.state());
    connect(&navigation, &NavBarCubit::stateChanged, this, &LeftPageMain::rebuild);
}

QList<MenuItem*> LeftPageMain::entries() const {
    return content_ ? content_->findChildren<MenuItem*>() : QList<MenuItem*>();
}

void LeftPageMain::rebuild(const NavBarState& state) {
    // Keep the keyboard on the same entry across the rebuild.
    QString focusedLabel;
    if (auto* focused = qobject_cast<MenuItem*>(QApplication::focusWidget());
        focused && isAncestorOf(focused))
        focusedLabel = focused->label();
    if (content_) {
        retireWidget(content_);
    }
    setStyleSheet(QStringLiteral("#leftPageMain { background: %1; }")
                      .arg(cssColor(Look::current().loginCard)));
    content_ = makeContent(state);
    layout_->addWidget(content_);
    for (MenuItem* entry : entries()) {
        if (!focusedLabel.isEmpty() && entry->label() == focusedLabel)
            entry->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* LeftPageMain::makeContent(const NavBarState& state) {
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 10);
    column->setSpacing(8);
    column->addWidget(new LogoName(content));
    column->addSpacing(24);
    const bool signedIn = !Preferences::instance().getToken().isEmpty();
    for (const Entry& entry : sectionEntries(signedIn)) {
        const NavBarState target = entry.state;
        QWidget* trailing = target == NavBarState::home() ? makeOnlyQavmirimSwitch() : nullptr;
        column->addWidget(new MenuItem(
            qtTrId(entry.labelKey), QString::fromLatin1(entry.icon),
            [this, target] { select(target); }, target.index == state.index, trailing, content));
    }
    column->addStretch(1);
    column->addWidget(new MenuItem(
        qtTrId("nav.about"), QStringLiteral("assets/icons/alert-circle.svg"),
        [this] { showAbout(this); }, false, nullptr, content));
    return content;
}

QWidget* LeftPageMain::makeOnlyQavmirimSwitch() {
    auto* toggle = new ToggleSwitch();
    toggle->setObjectName(QStringLiteral("onlyQavmirimSwitch"));
    toggle->setAccessibleName(qtTrId("nav.only_qavmirim"));
    toggle->setToolTip(qtTrId("nav.only_qavmirim"));
    toggle->setChecked(Preferences::instance().getOnlyQavmirim());
    connect(toggle, &ToggleSwitch::clicked, this, [this, toggle](bool on) {
        if (on) {
            // The dialog decides; until it changes the setting the switch stays off.
            toggle->setChecked(false);
            DesktopSeams::showQavmirimSwitchDialog(this);
            return;
        }
        Preferences::instance().setOnlyQavmirim(false);
        NavBarCubit::instance().restate();
    });
    return toggle;
}

void LeftPageMain::select(const NavBarState& state) {
    NavBarCubit::instance().emitState(state);
    if (pane_)
        pane_->popToRoot();
}

} // namespace zelvo
