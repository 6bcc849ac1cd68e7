#pragma once

#include <QString>

namespace zelvo {

class Str {
public:
    Str() = delete;

    // Logins are sent with phone numbers in international form: a phone number without a
    // leading "+" gets one; any other text (an e-mail address, a user name) stays as it is.
    static QString addPlusToPhone(const QString& text);
};

} // namespace zelvo
