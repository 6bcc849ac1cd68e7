#pragma once

#include "OptionalText.h"
#include "text/LowerCaseBuffer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// One list search over many records: the lower-cased query, its Cyrillic form made once, and
// a buffer the titles are lower-cased into.
struct TitleSearch {
    explicit TitleSearch(QString lowerQuery);
    QString query;
    QString cyrillicQuery;
    LowerCaseBuffer buffer;
};

// One book or audiobook of the catalogue; also a row of the library's Items table. Every field is
// optional; fromJson throws ParseError on a value of the wrong JSON type.
struct Items {
    std::optional<qint64> id;
    OptionalText lang;
    OptionalText mtype;
    OptionalText image;
    OptionalText thumb;
    OptionalText updated;
    OptionalText entered;
    OptionalText title;
    OptionalText friendlyUrl;
    OptionalText author;
    OptionalText releaseDate;
    OptionalText volume;
    OptionalText tableContents;
    OptionalText pricesum;
    OptionalText oldPrice;
    OptionalText description;
    OptionalText contents;
    std::optional<qint64> categoryId;
    std::optional<qint64> purchased;
    std::optional<bool> iscampaign;
    std::optional<bool> read;
    std::optional<qint64> isfinished;
    std::optional<qint64> lastReading;
    std::optional<qint64> time;
    std::optional<qint64> authorId;
    std::optional<qint64> saved;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<Items>& fields();
    static Items fromJson(const QJsonObject& json);

    // The list search: true when the lower-cased title contains `query` as given or `query`
    // converted to Cyrillic, or when the title's lower-cased Latin form (what the Latin
    // interface shows) contains `query`. The two conversions are not inverses ("kecha" turns
    // into "кэча", not "кеча"), so the last test finds what the list shows. Callers lower-case
    // the query first; a record without title never matches.
    bool searchContains(const QString& query) const;
    // The same with the query converted once, for a search over many records.
    bool searchContains(TitleSearch& search) const;
    // The only-Qavmirim filter: every record while the mode is off, else only the section
    // author's records (a record without author matches nothing).
    bool searchQavmirimMode() const;
    // The same with the mode given, for callers off the UI thread that must not read settings.
    bool searchQavmirimMode(bool onlyQavmirim) const;

    bool operator==(const Items&) const = default;
};

} // namespace zelvo
