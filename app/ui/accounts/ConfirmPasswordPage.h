#pragma once

#include "CodeDialog.h"

namespace zelvo {

class ForgetPasswordBloc;

// Password-reset step 2: the code. An accepted code closes this dialog and opens step 3.
class ConfirmPasswordPage : public CodeDialog {
    Q_OBJECT
public:
    static ConfirmPasswordPage* show(QWidget* context, QString login);

    ConfirmPasswordPage(const Look& look, QString login);

    ForgetPasswordBloc* bloc() const { return bloc_; }

private:
    void send(const QString& code);

    QString login_;
    ForgetPasswordBloc* bloc_;
};

} // namespace zelvo
