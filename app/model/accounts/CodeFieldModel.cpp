/*
 * Keeps only the digits of the input, up to cellCount of them, and emits textChanged with the
 * whole text only when a call really changed it.
 */
#include "CodeFieldModel.h"

namespace zelvo {

CodeFieldModel::CodeFieldModel(QObject* parent) : QObject(parent) {}

bool CodeFieldModel::insert(const QString& input) {
    const QString before = text_;
    for (const QChar character : input) {
        if (text_.size() == cellCount)
            break;
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9'))
            text_.append(character);
    }
    // Input with no digits, or input that arrives when every cell is full, leaves the text as it
    // was, so there is no signal and the result is false.
    if (text_ == before)
        return false;
    Q_EMIT textChanged(text_);
    return true;
}

bool CodeFieldModel::backspace() {
    if (text_.isEmpty())
        return false;
    text_.chop(1);
    Q_EMIT textChanged(text_);
    return true;
}

void CodeFieldModel::clear() {
    if (text_.isEmpty())
        return;
    text_.clear();
    Q_EMIT textChanged(text_);
}

} // namespace zelvo
