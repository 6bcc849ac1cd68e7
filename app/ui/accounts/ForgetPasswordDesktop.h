#pragma once

#include "AccountCard.h"

namespace zelvo {

class BusyButton;
class ForgetPasswordBloc;
class FormField;

// Password-reset step 1: the login, to which the server sends a code. On success this dialog
// closes and the code dialog opens for the login as typed.
class ForgetPasswordDesktop : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 400;
    static ForgetPasswordDesktop* show(QWidget* context);

    explicit ForgetPasswordDesktop(const Look& look);

    ForgetPasswordBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    BusyButton* nextButton() const { return button_; }

private:
    void submit();

    ForgetPasswordBloc* bloc_;
    FormField* login_;
    BusyButton* button_;
    bool finished_ = false;
};

} // namespace zelvo
