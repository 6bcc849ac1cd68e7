#pragma once

#include "navigation/NavbarItem.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace zelvo {

class CompactBottomBar;
class NavigationStack;
struct NavBarState;

// The root page of the compact layout: the page of the selected navigation entry over the
// five-entry bottom bar. The selection is the app-wide navigation state; an entry's page (and
// the state holders it makes) is made anew only when another entry is chosen, never on a re-tap
// or a synchronisation. Entries the bottom bar does not have show an empty body. While it lives,
// a return to the window re-checks pending payments.
class MainPage : public QWidget {
    Q_OBJECT
public:
    explicit MainPage(NavigationStack& windowStack, QWidget* parent = nullptr);

    // The page shown in the body, or null for an entry outside the five.
    QWidget* body() const { return body_; }
    CompactBottomBar* bottomBar() const { return bar_; }

private:
    void showState(const NavBarState& state);
    QWidget* makeEntryPage(NavbarItem item);

    NavigationStack& windowStack_;
    CompactBottomBar* bar_;
    QWidget* bodyArea_;
    QPointer<QWidget> body_;
    std::optional<NavbarItem> shownItem_;
};

} // namespace zelvo
