#pragma once

#include "records/Items.h"

#include <QList>
#include <QString>
#include <string>
#include <vector>

namespace zelvo {

// The lower-cased titles of a list laid end to end in one buffer, made once per answer, so that
// a search keystroke scans one block of memory instead of lower-casing every title again.
// `matching` gives the same answers as `Items::searchContains` for every record.
class TitleSearchIndex {
public:
    explicit TitleSearchIndex(const QList<Items>& list);

    // One flag per record: its title contains the lower-cased query as it is, or the query
    // turned into Cyrillic.
    std::vector<char> matching(const QString& query) const;

private:
    struct Span {
        qsizetype start;
        qsizetype size;
    };
    static constexpr qsizetype absent = -1;
    // Between titles, so that no match runs from one title into the next.
    static constexpr char16_t separator = u'\0';

    void markContaining(QStringView needle, std::vector<char>& found) const;
    void markOneByOne(QStringView needle, std::vector<char>& found) const;
    QStringView titleOf(const Span& span) const;

    std::u16string units_;
    std::vector<Span> spans_;
    // The first record whose title starts at each position of a match, found by bisection.
    std::vector<qsizetype> titleStarts_;
    std::vector<qsizetype> recordOfStart_;
};

} // namespace zelvo
