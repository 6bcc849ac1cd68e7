#pragma once

#include <functional>

class QWidget;

namespace zelvo {

// Calls `retranslate` now and at every change of the interface language that reaches `widget`
// (QEvent::LanguageChange), for as long as `widget` lives: texts set with it follow the language
// without the widget being built again.
void followLanguage(QWidget* widget, std::function<void()> retranslate);

} // namespace zelvo
