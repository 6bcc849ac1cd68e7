#include "TitleSearchIndex.h"

#include "text/LowerCaseBuffer.h"
#include "text/Translate.h"

#include <QStringMatcher>
#include <algorithm>

namespace zelvo {

TitleSearchIndex::TitleSearchIndex(const QList<Items>& list) {
    LowerCaseBuffer buffer;
    spans_.reserve(std::size_t(list.size()));
    for (qsizetype record = 0; record < list.size(); ++record) {
        const std::optional<QString>& title = list[record].title;
        if (!title) {
            spans_.push_back({absent, 0});
            continue;
        }
        const QStringView lower = buffer.lower(*title);
        const auto start = qsizetype(units_.size());
        spans_.push_back({start, lower.size()});
        titleStarts_.push_back(start);
        recordOfStart_.push_back(record);
        units_.append(lower.utf16(), std::size_t(lower.size()));
        units_.push_back(separator);
    }
}

std::vector<char> TitleSearchIndex::matching(const QString& query) const {
    std::vector<char> found(spans_.size(), 0);
    markContaining(query, found);
    markContaining(Translate::toCyrilic(query), found);
    return found;
}

void TitleSearchIndex::markContaining(QStringView needle, std::vector<char>& found) const {
    if (needle.isEmpty() || needle.contains(QChar(separator))) {
        markOneByOne(needle, found);
        return;
    }
    const QStringView all(units_.data(), qsizetype(units_.size()));
    const QStringMatcher matcher(needle);
    qsizetype from = 0;
    while ((from = matcher.indexIn(all, from)) >= 0) {
        // The title holding the match: the last one starting at or before it.
        const auto next = std::upper_bound(titleStarts_.begin(), titleStarts_.end(), from);
        const auto title = std::size_t(next - titleStarts_.begin() - 1);
        found[std::size_t(recordOfStart_[title])] = 1;
        // One match is enough: go on from the next title.
        if (next == titleStarts_.end())
            break;
        from = *next;
    }
}

// The plain rule, for needles the buffer cannot answer (an empty one matches every title).
void TitleSearchIndex::markOneByOne(QStringView needle, std::vector<char>& found) const {
    for (std::size_t record = 0; record < spans_.size(); ++record) {
        if (spans_[record].start != absent && titleOf(spans_[record]).contains(needle))
            found[record] = 1;
    }
}

QStringView TitleSearchIndex::titleOf(const Span& span) const {
    return QStringView(units_.data() + span.start, span.size);
}

} // namespace zelvo
