#pragma once

#include "NavBarState.h"

#include <QObject>

namespace zelvo {

// The app-wide navigation state: the selected menu entry. Every emitted state reaches the
// listeners, also one equal to the current state; screens replace a page only when the entry
// changes.
class NavBarCubit : public QObject {
    Q_OBJECT
public:
    explicit NavBarCubit(QObject* parent = nullptr);
    // The application window's navigation state, kept by the application object.
    static NavBarCubit& instance();

    const NavBarState& state() const { return state_; }
    void emitState(const NavBarState& state);

Q_SIGNALS:
    void stateChanged(const zelvo::NavBarState& state);

private:
    NavBarState state_ = NavBarState::home();
};

} // namespace zelvo
