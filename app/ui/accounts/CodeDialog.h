#pragma once

#include "AccountCard.h"

#include <functional>

namespace zelvo {

class BusyButton;
class CodeField;

// The card of a confirmation code dialog, 400 wide: an optional prompt, the five-cell code
// field and the "next" button. Each dialog says what a change of the code and a press of the
// button do with the text.
class CodeDialog : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 400;

    CodeDialog(const QString& name, const Look& look, const QString& prompt);

    CodeField* codeField() const { return code_; }
    BusyButton* nextButton() const { return button_; }

protected:
    // `onChange` runs on every change of the code, `onNext` on the button and on Enter.
    void onCode(std::function<void(const QString&)> onChange,
                std::function<void(const QString&)> onNext);
    // Closes the dialog once; gives false when it was closed already (a second success).
    bool finishOnce();

private:
    CodeField* code_;
    BusyButton* button_;
    std::function<void(const QString&)> onNext_;
    bool finished_ = false;
};

} // namespace zelvo
