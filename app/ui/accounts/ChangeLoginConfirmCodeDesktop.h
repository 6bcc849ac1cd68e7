#pragma once

#include "AccountScope.h"
#include "CodeDialog.h"

namespace zelvo {

class LoginConfirmPasswordBloc;

// The login-change code dialog. The code travels as typed; when it is accepted the new login,
// as the user typed it, becomes the stored user name and the window redraws.
class ChangeLoginConfirmCodeDesktop : public CodeDialog {
    Q_OBJECT
public:
    static ChangeLoginConfirmCodeDesktop* show(QWidget* context, QString newLogin);

    ChangeLoginConfirmCodeDesktop(const AccountScope& scope, QString newLogin);

    LoginConfirmPasswordBloc* bloc() const { return bloc_; }

private:
    void send(const QString& code);

    AccountScope scope_;
    QString newLogin_;
    LoginConfirmPasswordBloc* bloc_;
};

} // namespace zelvo
