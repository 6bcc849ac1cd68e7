/*
 * Parses catalogue records through their field table and matches them against the list search and
 * the only-Qavmirim filter. A search lower-cases each title into the TitleSearch's reusable
 * buffer. It then looks in that title for the query and for the query's Cyrillic form, and then in
 * the lower-cased Latin form of the title. The filter reads the setting through Preferences unless
 * the caller passes the mode.
 */
#include "Items.h"

#include "RecordFields.h"
#include "settings/Preferences.h"
#include "text/LowerCaseBuffer.h"
#include "text/Translate.h"

#include <string_view>

namespace zelvo {
namespace {

// The author whose works make up the Qavmirim section.
constexpr qint64 qavmirimAuthorId = 2;

// Views the UTF-16 code units without copying, so the view is valid only while the text it points
// into lives.
std::u16string_view units(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

} // namespace

const RecordFields<Items>& Items::fields() {
    // Twenty-six fields. The local-state columns (read, isfinished, lastReading, time, saved) also
    // carry JSON keys, so an answer that contains them fills them like any other field.
    static constexpr Field<Items> list[] = {
        {"id", "id", &Items::id},
        {"lang", "lang", &Items::lang},
        {"mtype", "mtype", &Items::mtype},
        {"image", "image", &Items::image},
        {"thumb", "thumb", &Items::thumb},
        {"updated", "updated", &Items::updated},
        {"entered", "entered", &Items::entered},
        {"title", "title", &Items::title},
        {"friendly_url", "friendlyUrl", &Items::friendlyUrl},
        {"author", "author", &Items::author},
        {"release_date", "releaseDate", &Items::releaseDate},
        {"volume", "volume", &Items::volume},
        {"table_contents", "tableContents", &Items::tableContents},
        {"pricesum", "pricesum", &Items::pricesum},
        {"old_price", "oldPrice", &Items::oldPrice},
        {"description", "description", &Items::description},
        {"contents", "contents", &Items::contents},
        {"category_id", "categoryId", &Items::categoryId},
        {"purchased", "purchased", &Items::purchased},
        {"iscampaign", "iscampaign", &Items::iscampaign},
        {"read", "read", &Items::read},
        {"isfinished", "isfinished", &Items::isfinished},
        {"lastReading", "lastReading", &Items::lastReading},
        {"time", "time", &Items::time},
        {"author_id", "authorId", &Items::authorId},
        {"saved", "saved", &Items::saved},
    };
    static constexpr RecordFields<Items> record{"Items", list};
    return record;
}

Items Items::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

// The query must already be lower case; its Cyrillic form is made once here and then serves every
// record searched.
TitleSearch::TitleSearch(QString lowerQuery)
    : query(std::move(lowerQuery)), cyrillicQuery(Translate::toCyrilic(query)) {}

bool Items::searchContains(const QString& query) const {
    TitleSearch search(query);
    return searchContains(search);
}

bool Items::searchContains(TitleSearch& search) const {
    if (!title)
        return false;
    // The standard search suits these short texts better than QStringView::contains.
    const std::u16string_view lowerTitle = units(search.buffer.lower(*title));
    const auto contains = [&lowerTitle](const QString& part) {
        return lowerTitle.find(units(part)) != std::u16string_view::npos;
    };
    // Matching compares UTF-16 code units, so the title must contain the query's exact lower-case
    // characters.
    if (contains(search.query) || contains(search.cyrillicQuery))
        return true;
    // The Latin interface shows the title transliterated: what it shows is found as well.
    return units(search.buffer.lower(Translate::toLatin(*title))).find(units(search.query)) !=
           std::u16string_view::npos;
}

bool Items::searchQavmirimMode() const {
    // Reads the setting on every call, so a loop over many records should read the mode once and
    // pass it in.
    return searchQavmirimMode(Preferences::instance().getOnlyQavmirim());
}

bool Items::searchQavmirimMode(bool onlyQavmirim) const {
    // An unset authorId never equals 2, so such records are hidden while the mode is on; a record
    // with authorId 5 passes only when the mode is off.
    return !onlyQavmirim || authorId == qavmirimAuthorId;
}

} // namespace zelvo
