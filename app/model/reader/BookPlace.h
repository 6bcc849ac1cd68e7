#pragma once

#include <QString>
#include <QVariantMap>

namespace zelvo {

// A named place in a book, as the "section" and "bookmark" tables hold it: the place starts on
// the zero-based page `pageNumber`. All three fields are the text form of their columns.
struct BookPlace {
    QString name;
    QString startIndex;
    QString pageNumber;

    QVariantMap toMap() const {
        return {{QStringLiteral("name"), name},
                {QStringLiteral("startIndex"), startIndex},
                {QStringLiteral("pageNumber"), pageNumber}};
    }
    bool operator==(const BookPlace&) const = default;
};

} // namespace zelvo
