/*
 * Builds the shared code card: an optional plain-text prompt above the centred code field and the
 * next button. Subclasses call onCode to say what edits do and what a press of next or Enter does.
 * finishOnce closes the card on its first call and returns false after that, so repeated successes
 * act only once.
 */
#include "CodeDialog.h"

#include "kit/CodeField.h"
#include "kit/MyElevatedButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

CodeDialog::CodeDialog(const QString& name, const Look& look, const QString& prompt)
    : AccountCard(name, cardWidth, look),
      code_(new CodeField(prompt.isEmpty() ? qtTrId("code.field") : prompt, textColor(), this)),
      button_(myElevatedButton(
          qtTrId("forget.next"),
          [this] {
              // Does nothing until onCode has set a handler.
              if (onNext_)
                  onNext_(code_->text());
          },
          false, std::nullopt, this)) {
    setAccessibleName(qtTrId("code.field"));
    setAccessibleDescription(prompt);
    if (!prompt.isEmpty()) {
        auto* label = new QLabel(prompt, this);
        label->setObjectName(QStringLiteral("codePrompt"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("font-size: 16px;"));
        column()->addWidget(label);
    }
    column()->addWidget(code_, 0, Qt::AlignHCenter);
    column()->addWidget(button_);
}

void CodeDialog::onCode(std::function<void(const QString&)> onChange,
                        std::function<void(const QString&)> onNext) {
    onNext_ = std::move(onNext);
    // A null onChange skips the textChanged connection, so editing the code sends nothing.
    if (onChange)
        connect(code_, &CodeField::textChanged, this, std::move(onChange));
    connect(code_, &CodeField::submitted, this, [this] {
        if (onNext_)
            onNext_(code_->text());
    });
}

bool CodeDialog::finishOnce() {
    if (finished_)
        return false;
    finished_ = true;
    close();
    return true;
}

} // namespace zelvo
