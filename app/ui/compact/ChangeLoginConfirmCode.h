#pragma once

#include "CodePageCompact.h"

namespace zelvo {

class LoginConfirmPasswordBloc;

// The login change code page of the phone layout: the code sent to the new login, which
// travels as the text typed. A confirmed code stores the new login as the user name, exactly as
// typed on the login change page, and closes this page so that page shows again.
class ChangeLoginConfirmCode : public CodePageCompact {
    Q_OBJECT
public:
    static ChangeLoginConfirmCode* page(QString newLogin, NavigationStack& windowStack);

    ChangeLoginConfirmCode(QString newLogin, NavigationStack& windowStack,
                           QWidget* parent = nullptr);

    LoginConfirmPasswordBloc* bloc() const { return bloc_; }

private:
    QString newLogin_;
    LoginConfirmPasswordBloc* bloc_;
};

} // namespace zelvo
