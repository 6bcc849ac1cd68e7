#pragma once

#include "navigation/NavBarState.h"

#include <QFrame>
#include <QPointer>

class QVBoxLayout;

namespace zelvo {

class MenuItem;

class NavigationStack;

// The left column of the main window: the logo and the section entries, rebuilt on every
// emission of the navigation state.
class LeftPageMain : public QFrame {
    Q_OBJECT
public:
    static constexpr int columnWidth = 300;

    // `pane` is the right pane's navigation stack, taken back to its root when an entry is chosen.
    explicit LeftPageMain(NavigationStack* pane, QWidget* parent = nullptr);

    // The entries shown now, top to bottom.
    QList<MenuItem*> entries() const;

private:
    void rebuild(const NavBarState& state);
    QWidget* makeContent(const NavBarState& state);
    QWidget* makeOnlyQavmirimSwitch();
    void select(const NavBarState& state);

    QPointer<NavigationStack> pane_;

    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
};

} // namespace zelvo
