#pragma once

#include "CodePageCompact.h"

namespace zelvo {

class ForgetPasswordBloc;

// Password reset step 2 of the phone layout: the code sent to the login. A confirmed code opens
// the new-password page above it.
class ConfirmPasswordPageCompact : public CodePageCompact {
    Q_OBJECT
public:
    static ConfirmPasswordPageCompact* page(QString login, NavigationStack& windowStack,
                                            QList<QPointer<QWidget>> earlierSteps = {});

    ConfirmPasswordPageCompact(QString login, NavigationStack& windowStack,
                               QList<QPointer<QWidget>> earlierSteps, QWidget* parent = nullptr);

    ForgetPasswordBloc* bloc() const { return bloc_; }

private:
    QString login_;
    QList<QPointer<QWidget>> earlierSteps_;
    ForgetPasswordBloc* bloc_;
};

} // namespace zelvo
