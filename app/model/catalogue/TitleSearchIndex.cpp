#include "TitleSearchIndex.h"

#include "text/LowerCaseBuffer.h"
#include "text/Translate.h"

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
    // Digits, spaces and Cyrillic stay as they are: the same search again would find nothing new.
    const QString cyrillic = Translate::toCyrilic(query);
    if (cyrillic != query)
        markWhereUnmarked(titles_, cyrillic, found);
    markWhereUnmarked(latinForms_, query, found);
    return found;
}

// Once most records are found, searching the others' texts one by one costs less than scanning
// every text again.
void TitleSearchIndex::markWhereUnmarked(const TextBlock& block, QStringView needle,
                                         std::vector<char>& found) {
    const auto marked = std::count(found.begin(), found.end(), char(1));
    if (2 * marked > qsizetype(found.size()))
        block.markUnmarkedOneByOne(needle, found);
    else
        block.markContaining(needle, found);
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
    // Matches come in the order of the texts: the text holding each one is found by walking on
    // from the text of the match before.
    std::size_t text = 0;
    qsizetype from = 0;
    while ((from = indexOf(all, needle, from)) >= 0) {
        while (text + 1 < textStarts_.size() && textStarts_[text + 1] <= from)
            ++text;
        found[std::size_t(recordOfStart_[text])] = 1;
        // One match is enough: go on from the next text.
        if (++text == textStarts_.size())
            break;
        from = textStarts_[text];
    }
}

// Where `needle` next occurs in `all` from `from`: a vectorised scan for its first unit, each
// found one compared with the whole needle. Most keystrokes match a large share of a list, and a
// general matcher's cost per call (a skip table, a rolling hash) would then outweigh its scan.
qsizetype TitleSearchIndex::TextBlock::indexOf(QStringView all, QStringView needle,
                                               qsizetype from) {
    const QChar first = needle.front();
    const qsizetype lastStart = all.size() - needle.size();
    while ((from = all.indexOf(first, from)) >= 0 && from <= lastStart) {
        if (all.sliced(from, needle.size()) == needle)
            return from;
        ++from;
    }
    return -1;
}

void TitleSearchIndex::TextBlock::markUnmarkedOneByOne(QStringView needle,
                                                       std::vector<char>& found) const {
    if (needle.isEmpty() || needle.contains(QChar(separator))) {
        markOneByOne(needle, found);
        return;
    }
    for (std::size_t record = 0; record < spans_.size(); ++record) {
        if (!found[record] && spans_[record].start != absent &&
            indexOf(textOf(spans_[record]), needle, 0) >= 0)
            found[record] = 1;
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
