/*
 * Builds the texts catalogue records are shown with, passing each through
 * StringExtensions::maybeLatin. For a Media title, a description and the contents, a second
 * argument also says whether the text is Russian. cardName joins the other texts into one
 * accessible name.
 */
#include "CatalogueText.h"

#include "BookExtensions.h"
#include "StringExtensions.h"
#include "text/StringToIntExtension.h"

#include <QStringList>

namespace zelvo::CatalogueText {

QString title(const Items& item) {
    return BookExtensions::getTitle(item);
}

QString title(const Media& media) {
    return StringExtensions::maybeLatin(media.title, media.lang == QStringLiteral("ru"));
}

QString author(const Items& item) {
    return StringExtensions::maybeLatin(item.author);
}

QString authorName(const Author& author) {
    return StringExtensions::maybeLatin(author.authorName);
}

QString description(const Items& item) {
    return StringExtensions::maybeLatin(item.description, BookExtensions::isRus(item));
}

QString contents(const Items& item) {
    return StringExtensions::maybeLatin(item.contents, BookExtensions::isRus(item));
}

// Parts are joined with ", ". The author is left out when empty, and "bought" replaces the price.
// With title "A", author "B", not bought, a price read as 15000, and saved, the name is "A, B,
// 15000 <sum>, <saved>".
QString cardName(const Items& item) {
    QStringList parts{title(item)};
    if (const QString by = author(item); !by.isEmpty())
        parts << by;
    if (item.purchased == 1)
        parts << qtTrId("card.bought");
    else
        parts << QString::number(StringToIntExtension::toIntSafety(item.pricesum)) +
                     QLatin1Char(' ') + qtTrId("btsheet.sum");
    if (item.saved == 1)
        parts << qtTrId("card.saved");
    return parts.join(QStringLiteral(", "));
}

} // namespace zelvo::CatalogueText
