#pragma once

#include "MyNestedAppBar.h"

#include <QPointer>
#include <functional>

class QPushButton;

namespace zelvo {

class NavigationStack;
class OverlayDialog;
class ProfileBloc;
class ProfileHeaderCard;

// The profile entry of the compact layout: the header card (who is signed in), the rows that open
// the order history, the list pages, the language sheet, the look, the two outside addresses and
// the about page, and the account actions: the account sheet (login change, sign-out, deletion),
// the deletion question and the code page. Sign-out asks nothing; once the server has ended the
// sign-in (or no longer knows it) the sign-in here is forgotten, the catalogue synchronised anew
// and the sign-in page pushed.
class ProfilePage : public MyNestedAppBar {
    Q_OBJECT
public:
    // The account pages this page opens, made by whoever places it.
    struct AccountPages {
        std::function<QWidget*()> signIn;
        std::function<QWidget*()> changeLogin;
    };

    // A page with its own state holder; the stored sign-in starts loading without waiting.
    static ProfilePage* page(NavigationStack& windowStack, AccountPages accountPages,
                             QWidget* parent);
    ProfilePage(NavigationStack& windowStack, AccountPages accountPages, QWidget* parent);

    ProfileBloc* bloc() const { return bloc_; }
    ProfileHeaderCard* header() const { return header_; }
    // The row showing the text id.
    QPushButton* row(const char* textKey) const;
    // The account sheet, over the page of the stack that holds this one: a page pushed above it
    // covers it, and it is still open when that page closes.
    OverlayDialog* showLogoutBottomsheet();
    OverlayDialog* accountSheet() const;
    // The question whether to ask for the account's deletion, over the same page as the sheet.
    OverlayDialog* askDeletion();

private:
    void addRows();
    void tapHeader();
    void openCodePage();
    void pushAccountPage(const std::function<QWidget*()>& make);
    // The page of the window's stack that holds this one, over which sheets and questions open.
    QWidget* stackPage();

    NavigationStack& windowStack_;
    AccountPages accountPages_;
    ProfileBloc* bloc_;
    ProfileHeaderCard* header_;
    QPointer<OverlayDialog> sheet_;
};

} // namespace zelvo
