/*
 * Checks a string against one anchored Unicode pattern, compiled once, after a 254-unit length
 * limit.
 */
#include "IsEmail.h"

#include <QRegularExpression>

namespace zelvo {

bool isEmail(const QString& text) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"([\p{L}\p{N}!#$%&'*+/=?^_`{|}~-]+(\.[\p{L}\p{N}!#$%&'*+/=?^_`{|}~-]+)*)"
            R"(@([\p{L}\p{N}]([\p{L}\p{N}-]*[\p{L}\p{N}])?\.)+\p{L}{2,})")),
        QRegularExpression::UseUnicodePropertiesOption);
    // The length test comes first, so an overlong text never reaches the pattern.
    return text.size() <= 254 && pattern.match(text).hasMatch();
}

} // namespace zelvo
