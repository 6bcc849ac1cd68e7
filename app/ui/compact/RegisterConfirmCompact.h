#pragma once

#include "CodePageCompact.h"

namespace zelvo {

class RegConfirmBloc;

// Registration step 3 of the phone layout: the code sent to the new login. A confirmed code
// signs the new user in (the holder stores the sign-in) and closes this page with the earlier
// steps of the registration, so the page beneath them shows again.
class RegisterConfirmCompact : public CodePageCompact {
    Q_OBJECT
public:
    static RegisterConfirmCompact* page(QString login, QString password,
                                        NavigationStack& windowStack,
                                        QList<QPointer<QWidget>> earlierSteps = {});

    RegisterConfirmCompact(QString login, QString password, NavigationStack& windowStack,
                           QList<QPointer<QWidget>> earlierSteps, QWidget* parent = nullptr);

    RegConfirmBloc* bloc() const { return bloc_; }

private:
    QString login_;
    QString password_;
    QList<QPointer<QWidget>> earlierSteps_;
    RegConfirmBloc* bloc_;
};

} // namespace zelvo
