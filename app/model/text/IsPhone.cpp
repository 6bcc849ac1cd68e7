#include "IsPhone.h"

#include <QRegularExpression>

namespace zelvo {

bool isPhone(const QString& text) {
    // Anchored on the whole text: a "$" would also accept a trailing line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(
            QStringLiteral(R"([\+]?[(]?[0-9]{3}[)]?[-\s\.]?[0-9]{3}[-\s\.]?[0-9]{4,7})")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

} // namespace zelvo
