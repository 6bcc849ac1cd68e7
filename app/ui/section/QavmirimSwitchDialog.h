#pragma once

#include <QFrame>

class QAbstractButton;

namespace zelvo {

class BusyButton;
class ChoicePopup;

// The only-Qavmirim dialog's card: the question, the two options and the next button. Option 2
// with next turns the only-Qavmirim mode on and redraws every screen; the choice is kept for
// the rest of the run.
class QavmirimSwitchDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;

    QavmirimSwitchDialog();

    // Option 1 (all books) or 2 (only Qavmirim).
    QAbstractButton* option(int number) const;
    BusyButton* nextButton() const { return next_; }

private:
    void showSelected();
    void next();

    ChoicePopup* options_;
    BusyButton* next_ = nullptr;
};

// Opens the dialog over the window of the context.
QavmirimSwitchDialog* showQavmirimSwitchDialog(QWidget* context);

} // namespace zelvo
