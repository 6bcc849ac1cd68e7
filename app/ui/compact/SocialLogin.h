#pragma once

#include "accounts/ScLoginCubit.h"

#include <QWidget>

class QToolButton;

namespace zelvo {

// The row of the device's own provider sign-ins at the foot of the compact sign-in page:
// "or", then Google, Facebook and Apple. It makes its own holder, which closes with it. A
// stored sign-in starts a full synchronisation and is then announced by `signedIn`; a flow that
// failed for a reason the user did not choose shows its message in a snack bar.
class SocialLogin : public QWidget {
    Q_OBJECT
public:
    explicit SocialLogin(QWidget* parent = nullptr);
    // The row with a new holder of its own.
    static SocialLogin* page(QWidget* parent = nullptr);

    ScLoginCubit* cubit() const { return cubit_; }
    QToolButton* button(ScLoginCubit::Provider provider) const;

Q_SIGNALS:
    // The page shows the compact main page as the only page.
    void signedIn();

private:
    void addButton(ScLoginCubit::Provider provider, const QString& iconAsset,
                   void (ScLoginCubit::*press)());

    ScLoginCubit* cubit_;
    QList<QToolButton*> buttons_;
};

} // namespace zelvo
