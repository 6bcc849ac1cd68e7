#pragma once

#include "AccountCard.h"

namespace zelvo {

class BusyButton;
class ChangeLoginBloc;
class FormField;

// The first login-change dialog: the current login (shown, not editable), the new login and
// the password. When the server accepts the change it sends a code to the new login; this
// dialog closes and the code dialog opens.
class ChangeLoginDesktop : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;
    static ChangeLoginDesktop* show(QWidget* context);

    explicit ChangeLoginDesktop(const Look& look);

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
    bool finished_ = false;
};

} // namespace zelvo
