#pragma once

#include <QWidget>

class QProgressBar;

namespace zelvo {

class SocialLoginDesktopCubit;
class PollClock;
struct AccountScope;

// The row of provider buttons of the sign-in dialog (Facebook, Google, Yandex), with a thin
// progress bar under it while a browser sign-in is awaited. It makes its own holder; on a
// provider sign-in it starts a synchronisation and closes the sign-in dialog.
class SocialLoginDesktop : public QWidget {
    Q_OBJECT
public:
    SocialLoginDesktop(const AccountScope& scope, PollClock* clock = nullptr,
                       QWidget* parent = nullptr);

    SocialLoginDesktopCubit* cubit() const { return cubit_; }

Q_SIGNALS:
    void signedIn();

private:
    SocialLoginDesktopCubit* cubit_;
    QProgressBar* progress_;
};

} // namespace zelvo
