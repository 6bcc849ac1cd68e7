#pragma once

#include "AccountFormPage.h"

namespace zelvo {

class ChangeLoginBloc;

// The login change page of the phone layout: the stored login shown disabled, the new login and
// the password. Once the server has sent a code to the new login, the code page opens above it;
// this page keeps its input beneath.
class ChangeLoginPage : public AccountFormPage {
    Q_OBJECT
public:
    static ChangeLoginPage* page(NavigationStack& windowStack);

    explicit ChangeLoginPage(NavigationStack& windowStack, QWidget* parent = nullptr);

    ChangeLoginBloc* bloc() const { return bloc_; }
    FormField* currentLoginField() const { return current_; }
    FormField* newLoginField() const { return newLogin_; }
    FormField* passwordField() const { return password_; }
    BusyButton* changeButton() const { return button_; }

private:
    void submit();

    ChangeLoginBloc* bloc_;
    FormField* current_;
    FormField* newLogin_;
    FormField* password_;
    BusyButton* button_;
    QString sentLogin_;
};

} // namespace zelvo
