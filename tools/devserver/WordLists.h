#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::devserver::words {

// Real-looking vocabulary for the generated catalogue: Uzbek Cyrillic (with ў қ ғ ҳ, words
// beginning with "е" and words with "ц"), Russian and Karakalpak.
const QStringList& uzbekTitleWords();
const QStringList& russianTitleWords();
const QStringList& karakalpakTitleWords();
const QStringList& givenNames();
const QStringList& familyNames();
const QStringList& sentenceWords();

// A lower-case Latin slug of Cyrillic text: letters, digits and single hyphens only.
QString latinSlug(const QString& cyrillic);

} // namespace zelvo::devserver::words
