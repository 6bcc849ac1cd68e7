#pragma once

#include <QString>

namespace zelvo {

class Preferences;

// The book-or-audiobook filter shared by the shop, discounted, saved and author's-titles pages
// through the stored "OnlyBook" and "OnlyAudio" keys. The two are exclusive: turning one on
// turns the other off, and pressing the one that is on turns both off.
struct KindFilter {
    bool onlyBook = false;
    bool onlyAudio = false;
    QString search;

    static KindFilter read(const Preferences& preferences, const QString& search);
    static void flipOnlyBooks(Preferences& preferences);
    static void flipOnlyAudio(Preferences& preferences);
};

} // namespace zelvo
