#pragma once

#include <QString>

namespace zelvo::devserver {

// A phone number by the application's own rule (its isPhone): an optional "+", an optional
// "(", three digits, an optional ")", an optional separator (hyphen, white space or full
// stop), three digits, an optional separator, then four to seven digits. The server does not
// link the application, so it keeps this copy; the two must stay the same.
bool isPhone(const QString& text);

// A login the server accepts: an e-mail address or a phone number, of at most 254 characters.
bool isValidLogin(const QString& login);

} // namespace zelvo::devserver
