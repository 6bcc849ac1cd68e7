#pragma once

#include "AccountFormPage.h"

namespace zelvo {

class ForgetPasswordBloc;

// Password reset step 1 of the phone layout: the login to send a code to. Once the code is
// sent, the code page opens above it.
class ForgetPasswordPage : public AccountFormPage {
    Q_OBJECT
public:
    static ForgetPasswordPage* page(NavigationStack& windowStack);

    explicit ForgetPasswordPage(NavigationStack& windowStack, QWidget* parent = nullptr);

    ForgetPasswordBloc* bloc() const { return bloc_; }
    FormField* loginField() const { return login_; }
    BusyButton* nextButton() const { return button_; }

private:
    void submit();

    ForgetPasswordBloc* bloc_;
    FormField* login_;
    BusyButton* button_;
    QString sentLogin_;
};

} // namespace zelvo
