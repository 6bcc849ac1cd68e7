/*
 * Converts an audiobook's optional chapter list to its TEXT column form and back. The array is
 * built by hand from each chapter's JSON bytes, and it is parsed with QJsonDocument on the way
 * back.
 */
#include "AudiosItemConverter.h"

#include "records/ParseError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zelvo {

const AudiosItemConverter _audiosItemConverter;

QString AudiosItemConverter::encode(const std::optional<QList<AudioItem>>& chapters) const {
    if (!chapters)
        return QStringLiteral("null");
    QByteArray json = "[";
    for (const AudioItem& chapter : *chapters) {
        // A comma goes before every chapter but the first, since until then the buffer holds only
        // "[".
        if (json.size() > 1)
            json += ',';
        json += chapter.toJson();
    }
    json += ']';
    return QString::fromUtf8(json);
}

std::optional<QList<AudioItem>> AudiosItemConverter::decode(const QString& column) const {
    // Only the exact text "null" is an unset list; "[]" decodes to an empty list.
    if (column == QLatin1StringView("null"))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(column.toUtf8(), &error);
    // A parse failure leaves the document null, which is not an array. So malformed text and valid
    // JSON of another shape both throw, quoting at most 40 characters.
    if (!document.isArray())
        throw ParseError(QStringLiteral("AudiosModel.items: expected a JSON array, got \"%1\"")
                             .arg(column.left(40)));
    const QJsonArray array = document.array();
    QList<AudioItem> chapters;
    chapters.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        if (!array.at(index).isObject())
            throw ParseError(
                QStringLiteral("AudiosModel.items[%1]: expected an object").arg(index));
        chapters.append(AudioItem::fromJson(array.at(index).toObject()));
    }
    return chapters;
}

} // namespace zelvo
