#pragma once

#include "catalogue/ListHolderSlot.h"
#include "navigation/NavBarState.h"

#include <QWidget>

class QVBoxLayout;

namespace zelvo {

// The root page of the main window's right pane: shows the page of the current navigation
// entry, built anew on every emission of the navigation state.
class ScreensMacos : public QWidget {
    Q_OBJECT
public:
    explicit ScreensMacos(QWidget* parent = nullptr);

    QWidget* page() const { return page_; }
    // The state holder of the list page shown here: kept across redraws and while pages using
    // the same kind of holder follow each other, dropped when another kind is shown.
    QObject* holder() const { return holders_.current(); }
    // The title key of the entry's section.
    static const char* titleKey(NavbarItem item);

private:
    void rebuild(const NavBarState& state);
    QWidget* buildPage(NavbarItem item);
    QObject* obtainHolder(NavbarItem item);

    QVBoxLayout* layout_;
    QWidget* page_ = nullptr;
    ListHolderSlot holders_;
};

} // namespace zelvo
