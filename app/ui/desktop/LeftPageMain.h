#pragma once

#include "navigation/NavBarState.h"

#include <QFrame>
#include <QPointer>

class QAbstractButton;

namespace zelvo {

class MenuItem;

class NavigationStack;

// The left column of the main window: the logo and the section entries. Built once; every
// emission of the navigation state re-marks the selected entry, shows the order history entry
// by the stored sign-in and the only-Qavmirim switch by its setting, in place, so the keyboard
// stays where it was. Labels follow the interface language and colours the look.
class LeftPageMain : public QFrame {
    Q_OBJECT
public:
    static constexpr int columnWidth = 300;

    // `pane` is the right pane's navigation stack, taken back to its root when an entry is chosen.
    explicit LeftPageMain(NavigationStack* pane, QWidget* parent = nullptr);

    // The entries shown now, top to bottom.
    QList<MenuItem*> entries() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // A section entry and the navigation state it stands for.
    struct Section {
        MenuItem* item;
        const char* labelKey;
        NavBarState state;
    };

    void buildColumn();
    QAbstractButton* makeOnlyQavmirimSwitch();
    void showState(const NavBarState& state);
    // The order history is an entry only while signed in.
    void showSignIn(bool signedIn);
    void retranslate();
    void select(const NavBarState& state);

    QPointer<NavigationStack> pane_;
    QList<Section> sections_;
    MenuItem* about_ = nullptr;
    QAbstractButton* onlyQavmirim_ = nullptr;
};

} // namespace zelvo
