/*
 * Describes an audiobook record as a table of fields, each pairing a JSON key with a table column
 * and a member, and parses JSON through that table. The table is a constant-initialized static, so
 * every call returns the same object, and RecordFields does the reading field by field.
 */
#include "AudiosModel.h"

#include "RecordFields.h"

namespace zelvo {

const RecordFields<AudiosModel>& AudiosModel::fields() {
    // The order of this list is the column order. The first string is the snake-case JSON key and
    // the second is the column name. The chapter list `items` is the only field here that is not a
    // scalar.
    static constexpr Field<AudiosModel> list[] = {
        {"id", "id", &AudiosModel::id},
        {"lang", "lang", &AudiosModel::lang},
        {"mtype", "mtype", &AudiosModel::mtype},
        {"image", "image", &AudiosModel::image},
        {"thumb", "thumb", &AudiosModel::thumb},
        {"updated", "updated", &AudiosModel::updated},
        {"entered", "entered", &AudiosModel::entered},
        {"title", "title", &AudiosModel::title},
        {"friendly_url", "friendlyUrl", &AudiosModel::friendlyUrl},
        {"author_id", "authorId", &AudiosModel::authorId},
        {"author", "author", &AudiosModel::author},
        {"release_date", "releaseDate", &AudiosModel::releaseDate},
        {"volume", "volume", &AudiosModel::volume},
        {"table_contents", "tableContents", &AudiosModel::tableContents},
        {"pricesum", "pricesum", &AudiosModel::pricesum},
        {"old_price", "oldPrice", &AudiosModel::oldPrice},
        {"description", "description", &AudiosModel::description},
        {"contents", "contents", &AudiosModel::contents},
        {"category_id", "categoryId", &AudiosModel::categoryId},
        {"purchased", "purchased", &AudiosModel::purchased},
        {"iscampaign", "iscampaign", &AudiosModel::iscampaign},
        {"items", "items", &AudiosModel::items},
    };
    static constexpr RecordFields<AudiosModel> record{"AudiosModel", list};
    return record;
}

AudiosModel AudiosModel::fromJson(const QJsonObject& json) {
    return fields().fromJson(json);
}

} // namespace zelvo
