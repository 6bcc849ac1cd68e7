#pragma once

#include "OptionalText.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zelvo {

template <class Record> struct RecordFields;

// The download record of one book: where its file lies on the two mirrors.
struct BookKey {
    std::optional<qint64> bookId;
    std::optional<bool> tasIx;
    OptionalText tasixUrl;
    OptionalText awsUrl;

    // The JSON key and table column of every field, in column order.
    static const RecordFields<BookKey>& fields();
    // The download answer; throws ParseError on a value of the wrong JSON type.
    static BookKey fromJson(const QJsonObject& json);

    // `tasixUrl` unless `tasIx` is false, then `awsUrl`; empty when the chosen one is unset.
    QString downloadUrl() const;

    bool operator==(const BookKey&) const = default;
};

} // namespace zelvo
