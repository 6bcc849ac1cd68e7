/*
 * Checks logins against two anchored regular expressions, each built once: an e-mail pattern and
 * the phone rule. The 254-character cap is tested before either pattern.
 */
#include "LoginRules.h"

#include <QRegularExpression>

namespace zelvo::devserver {

bool isPhone(const QString& text) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(
            QStringLiteral(R"([\+]?[(]?[0-9]{3}[)]?[-\s\.]?[0-9]{3}[-\s\.]?[0-9]{4,7})")),
        QRegularExpression::UseUnicodePropertiesOption);
    // Anchored, so the whole text must match. "555.123.4567" matches; "555-123-456" fails because
    // the last group needs at least four digits.
    return pattern.match(text).hasMatch();
}

bool isValidLogin(const QString& login) {
    static const QRegularExpression email(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})")));
    // The application takes no longer e-mail address (a phone number is shorter anyway).
    constexpr qsizetype maxLoginLength = 254;
    return login.size() <= maxLoginLength && (email.match(login).hasMatch() || isPhone(login));
}

} // namespace zelvo::devserver
