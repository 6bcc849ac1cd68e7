#include "Items.h"

#include "JsonFieldReader.h"
#include "text/LowerCaseBuffer.h"
#include "settings/Preferences.h"
#include "text/Translate.h"

#include <string_view>

namespace zelvo {
namespace {

// The author whose works make up the Qavmirim section.
constexpr qint64 qavmirimAuthorId = 2;

std::u16string_view units(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

// Scratch space of the search, kept between calls: the title buffer, and the last query with its
// Cyrillic form, because a list filters every record with the same query.
struct SearchScratch {
    LowerCaseBuffer buffer;
    QString lastQuery;
    QString lastCyrillic = Translate::toCyrilic(QString());

    const QString& cyrillicOf(const QString& query) {
        if (query != lastQuery) {
            lastQuery = query;
            lastCyrillic = Translate::toCyrilic(query);
        }
        return lastCyrillic;
    }
};

} // namespace

Items Items::fromJson(const QJsonObject& json) {
    const JsonFieldReader fields(json, "Items");
    Items record;
    record.id = fields.integer("id");
    record.lang = fields.text("lang");
    record.mtype = fields.text("mtype");
    record.image = fields.text("image");
    record.thumb = fields.text("thumb");
    record.updated = fields.text("updated");
    record.entered = fields.text("entered");
    record.title = fields.text("title");
    record.friendlyUrl = fields.text("friendly_url");
    record.author = fields.text("author");
    record.releaseDate = fields.text("release_date");
    record.volume = fields.text("volume");
    record.tableContents = fields.text("table_contents");
    record.pricesum = fields.text("pricesum");
    record.oldPrice = fields.text("old_price");
    record.description = fields.text("description");
    record.contents = fields.text("contents");
    record.categoryId = fields.integer("category_id");
    record.purchased = fields.integer("purchased");
    record.iscampaign = fields.boolean("iscampaign");
    record.read = fields.boolean("read");
    record.isfinished = fields.integer("isfinished");
    record.lastReading = fields.integer("lastReading");
    record.time = fields.integer("time");
    record.authorId = fields.integer("author_id");
    record.saved = fields.integer("saved");
    return record;
}

bool Items::searchContains(const QString& query) const {
    if (!title)
        return false;
    thread_local SearchScratch scratch;
    // The standard search suits these short texts better than QStringView::contains.
    const std::u16string_view lowerTitle = units(scratch.buffer.lower(*title));
    const auto contains = [&lowerTitle](const QString& part) {
        return lowerTitle.find(units(part)) != std::u16string_view::npos;
    };
    return contains(query) || contains(scratch.cyrillicOf(query));
}

bool Items::searchQavmirimMode() const {
    if (!Preferences::instance().getOnlyQavmirim())
        return true;
    return authorId == qavmirimAuthorId;
}

} // namespace zelvo
