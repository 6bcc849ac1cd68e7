#pragma once

#include "AccountScope.h"
#include "CodeDialog.h"

namespace zelvo {

class RegConfirmBloc;

// Registration step 3: the code sent to the new login. Five digits confirm the registration
// and sign the new user in; the window then redraws (no synchronisation follows).
class RegisterConfirm : public CodeDialog {
    Q_OBJECT
public:
    static RegisterConfirm* show(QWidget* context, QString password, QString login);

    RegisterConfirm(const AccountScope& scope, QString login, QString password);

    RegConfirmBloc* bloc() const { return bloc_; }

private:
    void send(const QString& code);

    AccountScope scope_;
    QString login_;
    QString password_;
    RegConfirmBloc* bloc_;
};

// "reg.enter_email_code" for an e-mail login, else "reg.enter_sms_code", translated.
QString codePromptFor(const QString& login);

} // namespace zelvo
