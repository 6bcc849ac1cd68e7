#pragma once

#include <QString>

namespace zelvo::ReaderFonts {

// Maps the family names the books and the reading settings use ("Serif" for the page text,
// "Quran" for Arabic passages) to the fonts installed with the application's packages: PT Serif
// (Cyrillic and Latin) and Amiri Quran (Arabic with the Quranic marks). The mapping is
// process-wide: the application's start makes it once.
void install();
// The installed family that stands for the name; the name itself when nothing is mapped.
QString resolve(const QString& family);

} // namespace zelvo::ReaderFonts
