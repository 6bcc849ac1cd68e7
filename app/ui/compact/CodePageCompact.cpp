/*
 * Base for code pages. offer runs on every code change, on Enter and on the next button. It
 * forwards the code only once the code has CodeFieldModel::cellCount characters and onFullCode has
 * set a sender.
 */
#include "CodePageCompact.h"

#include "accounts/CodeFieldModel.h"
#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"

namespace zelvo {

CodePageCompact::CodePageCompact(const QString& objectName, NavigationStack& windowStack,
                                 QWidget* parent)
    : AccountFormPage(objectName, "forget.confirm", windowStack, parent) {
    addTitleBar("forget.confirm");
    useCodeCard();
    code_ = addCodeField();
    button_ = addButton("forget.next", [this] { offer(); });
    setFirstFocus(code_);
    connect(code_, &CodeField::textChanged, this, &CodePageCompact::offer);
    connect(code_, &CodeField::submitted, this, &CodePageCompact::offer);
}

void CodePageCompact::onFullCode(std::function<void(const QString&)> send) {
    send_ = std::move(send);
}

void CodePageCompact::offer() {
    const QString code = code_->text();
    // Before onFullCode has set a sender, even a full code is dropped; a shorter code is never
    // sent.
    if (send_ && code.size() == CodeFieldModel::cellCount)
        send_(code);
}

} // namespace zelvo
