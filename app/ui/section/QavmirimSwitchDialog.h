#pragma once

#include <QFrame>
#include <QPointer>

class QRadioButton;

namespace zelvo {

class BusyButton;

// The only-Qavmirim dialog's card: the question, the two options and the next button. Option 2
// with next turns the only-Qavmirim mode on and redraws every screen; the choice is kept for
// the rest of the run.
class QavmirimSwitchDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 500;

    QavmirimSwitchDialog();

    QRadioButton* option(int number) const { return number == 1 ? allBooks_ : onlyQavmirim_; }
    BusyButton* nextButton() const { return next_; }

private:
    QWidget* optionRow(QRadioButton* button);
    void showSelected();
    void next();

    QRadioButton* allBooks_;
    QRadioButton* onlyQavmirim_;
    BusyButton* next_ = nullptr;
};

// Opens the dialog over the window of the context.
QavmirimSwitchDialog* showQavmirimSwitchDialog(QWidget* context);

} // namespace zelvo
