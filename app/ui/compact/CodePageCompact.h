#pragma once

#include "AccountFormPage.h"

namespace zelvo {

// A confirmation code page of the phone layout: the title bar "confirm", the five-cell code
// field on a narrow card and the "next" button. On every change of the code, and on the button
// or Enter, the page hands the code to `send` when it has all five characters.
class CodePageCompact : public AccountFormPage {
    Q_OBJECT
public:
    CodePageCompact(const QString& objectName, NavigationStack& windowStack,
                    QWidget* parent = nullptr);

    CodeField* codeField() const { return code_; }
    BusyButton* nextButton() const { return button_; }

protected:
    void onFullCode(std::function<void(const QString& code)> send);

private:
    void offer();

    CodeField* code_;
    BusyButton* button_;
    std::function<void(const QString&)> send_;
};

} // namespace zelvo
