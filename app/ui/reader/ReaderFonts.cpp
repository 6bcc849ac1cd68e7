/*
 * Maps the two family names the reader uses to the first installed font of a fixed candidate list.
 * install registers that font as Qt's substitute for the name, so text asking for the name draws
 * with it.
 */
#include "ReaderFonts.h"

#include "reader/ReaderLogging.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace zelvo::ReaderFonts {
namespace {

// The fonts each name may stand for, best first.
QStringList candidatesFor(const QString& family) {
    // Names are matched case-insensitively; any other name has no candidates, and resolve returns
    // it unchanged.
    if (family.compare(QLatin1String("Quran"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri"),
                QStringLiteral("Scheherazade New"), QStringLiteral("DejaVu Sans")};
    if (family.compare(QLatin1String("Serif"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("PT Serif"), QStringLiteral("DejaVu Serif"),
                QStringLiteral("Liberation Serif")};
    return {};
}

} // namespace

QString resolve(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : candidatesFor(family)) {
        if (installed.contains(candidate))
            return candidate;
    }
    return family;
}

void install() {
    for (const char* name : {"Quran", "Serif"}) {
        const QString family = QString::fromLatin1(name);
        const QString font = resolve(family);
        // An unchanged name means no candidate is installed; that family's substitution is then
        // left as it was.
        if (font == family) {
            qCWarning(logReader) << "No installed font for the family" << family;
            continue;
        }
        // Old substitutes are removed first, so the chosen font becomes the only substitute
        // instead of being appended.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, font);
    }
}

} // namespace zelvo::ReaderFonts
