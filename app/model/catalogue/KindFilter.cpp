/*
 * Reads and flips the book-only and audio-only filters in Preferences. Each flip clears the other
 * filter first, so a flip never leaves both set.
 */
#include "KindFilter.h"

#include "settings/Preferences.h"

namespace zelvo {

KindFilter KindFilter::read(const Preferences& preferences, const QString& search) {
    return {preferences.getOnlyBook(), preferences.getOnlyAudio(), search};
}

void KindFilter::flipOnlyBooks(Preferences& preferences) {
    preferences.setOnlyAudio(false);
    preferences.setOnlyBook(!preferences.getOnlyBook());
}

void KindFilter::flipOnlyAudio(Preferences& preferences) {
    preferences.setOnlyBook(false);
    preferences.setOnlyAudio(!preferences.getOnlyAudio());
}

} // namespace zelvo
