#pragma once

#include "records/Author.h"
#include "records/Items.h"
#include "records/Media.h"

#include <QString>

namespace zelvo {

// Texts made from catalogue data, as the interface shows them: transliterated to Latin while
// the Uzbek Latin interface is shown. Every screen takes its catalogue texts from here, so that
// no screen mixes scripts (a card in Latin, its dialog or notice in Cyrillic).
namespace CatalogueText {

// The title; a Russian title stays as it is in every interface.
QString title(const Items& item);
QString title(const Media& media);
// The author's name, in the interface script whatever the title's language.
QString author(const Items& item);
QString authorName(const Author& author);
// The description and the contents, which follow their title's language.
QString description(const Items& item);
QString contents(const Items& item);
// What the accessibility interface names a card by: the title, the author, and the price or
// the state (bought, saved).
QString cardName(const Items& item);

} // namespace CatalogueText

} // namespace zelvo
