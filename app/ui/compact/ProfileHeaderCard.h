#pragma once

#include <QAbstractButton>

class QLabel;

namespace zelvo {

// The card at the top of the profile: while a sign-out runs, a busy sign; signed in, the stored
// first and last name over the user name; signed out, the invitation to sign in. A press is a
// tap; a screen reader hears what it shows.
class ProfileHeaderCard : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shows { busy, signedIn, signedOut };

    explicit ProfileHeaderCard(QWidget* parent);

    // Shows the busy sign, or else the stored sign-in as it is now.
    void showState(bool busy);
    Shows shows() const { return shows_; }
    QString nameLine() const;
    QString secondLine() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    QLabel* name_;
    QLabel* second_;
    QWidget* busy_;
    Shows shows_ = Shows::signedOut;
    bool busyShown_ = false;
};

} // namespace zelvo
