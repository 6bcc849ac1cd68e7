#include "TitleSearchIndex.h"

#include "text/LowerCaseBuffer.h"
#include "text/Translate.h"

#include <QStringMatcher>
#include <algorithm>

namespace zelvo {

TitleSearchIndex::TitleSearchIndex(const QList<Items>& list) : count_(list.size()) {
    LowerCaseBuffer buffer;
    for (qsizetype record = 0; record < list.size(); ++record) {
        const OptionalText& title = list[record].title;
        if (!title) {
            titles_.add(record, std::nullopt);
            latinForms_.add(record, std::nullopt);
            continue;
        }
        titles_.add(record, buffer.lower(*title));
        latinForms_.add(record, buffer.lower(Translate::toLatin(*title)));
    }
}

std::vector<char> TitleSearchIndex::matching(const QString& query) const {
    std::vector<char> found(std::size_t(count_), 0);
    titles_.markContaining(query, found);
    titles_.markContaining(Translate::toCyrilic(query), found);
    latinForms_.markContaining(query, found);
    return found;
}

void TitleSearchIndex::TextBlock::add(qsizetype record, std::optional<QStringView> text) {
    if (!text) {
        spans_.push_back({absent, 0});
        return;
    }
    const auto start = qsizetype(units_.size());
    spans_.push_back({start, text->size()});
    textStarts_.push_back(start);
    recordOfStart_.push_back(record);
    units_.append(text->utf16(), std::size_t(text->size()));
    units_.push_back(separator);
}

void TitleSearchIndex::TextBlock::markContaining(QStringView needle,
                                                 std::vector<char>& found) const {
    if (needle.isEmpty() || needle.contains(QChar(separator))) {
        markOneByOne(needle, found);
        return;
    }
    const QStringView all(units_.data(), qsizetype(units_.size()));
    const QStringMatcher matcher(needle);
    qsizetype from = 0;
    while ((from = matcher.indexIn(all, from)) >= 0) {
        // The text holding the match: the last one starting at or before it.
        const auto next = std::upper_bound(textStarts_.begin(), textStarts_.end(), from);
        const auto text = std::size_t(next - textStarts_.begin() - 1);
        found[std::size_t(recordOfStart_[text])] = 1;
        // One match is enough: go on from the next text.
        if (next == textStarts_.end())
            break;
        from = *next;
    }
}

// The plain rule, for needles the buffer cannot answer (an empty one matches every text).
void TitleSearchIndex::TextBlock::markOneByOne(QStringView needle, std::vector<char>& found) const {
    for (std::size_t record = 0; record < spans_.size(); ++record) {
        if (spans_[record].start != absent && textOf(spans_[record]).contains(needle))
            found[record] = 1;
    }
}

QStringView TitleSearchIndex::TextBlock::textOf(const Span& span) const {
    return QStringView(units_.data() + span.start, span.size);
}

} // namespace zelvo
