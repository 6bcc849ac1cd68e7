#pragma once

#include "catalogue/ListHolderSlot.h"
#include "navigation/NavBarState.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace zelvo {

class NavigationStack;

// The root page of the main window's right pane: shows the page of the current navigation
// entry, replaced only when another entry is chosen. Each page follows the facts it shows (the
// language, the look, the sign-in, the list settings, the library) by itself. A page is built
// when it is first shown (or asked for): an entry chosen before the window shows builds only
// its own page, though its state holder starts reading at once.
class ScreensMacos : public QWidget {
    Q_OBJECT
public:
    // Shown as the root page of `pane`, the right pane's navigation stack; the pages it shows
    // open readers, players and the section's full texts on `windowStack`, the application
    // window's navigation stack.
    ScreensMacos(NavigationStack* pane, NavigationStack& windowStack);

    // The page of the current entry, built now if it was not yet.
    QWidget* page();
    // The state holder of the page shown here (a list page or the order history): kept while
    // pages using the same kind of holder follow each other, dropped when another kind is shown.
    QObject* holder() const { return holders_.current(); }
    // The title key of the entry's section.
    static const char* titleKey(NavbarItem item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEntry(const NavBarState& state);
    QWidget* buildPage(NavbarItem item, QObject* holder);
    QObject* obtainHolder(NavbarItem item);

    NavigationStack* pane_;
    NavigationStack& windowStack_;
    QVBoxLayout* layout_;
    QWidget* page_ = nullptr;
    std::optional<NavbarItem> shownItem_;
    ListHolderSlot holders_;
};

} // namespace zelvo
