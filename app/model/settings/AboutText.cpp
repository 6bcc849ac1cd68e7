/*
 * Assembles the about text from qtTrId lookups, so every label is in the locale whose translator
 * is installed when the call is made.
 */
#include "AboutText.h"

namespace zelvo::AboutText {

QString text(const QString& version) {
    QString text = qtTrId("about.ver") + QStringLiteral(": ") + version + QStringLiteral("\n\n");
    for (const char* key : {"about.string1", "about.string2", "about.string3", "about.string4",
                            "about.string5", "about.string6"})
        text += qtTrId(key) + QLatin1Char('\n');
    return text;
}

} // namespace zelvo::AboutText
