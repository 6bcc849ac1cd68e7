#pragma once

#include <QString>

namespace zelvo {

// True when the whole text is a phone number as the account forms accept it: an optional "+",
// an optional "(", three digits, an optional ")", an optional separator (hyphen, white space or
// full stop), three digits, an optional separator, then four to seven digits.
bool isPhone(const QString& text);

} // namespace zelvo
