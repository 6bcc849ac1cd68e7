#pragma once

#include "records/Items.h"

#include <QList>
#include <QString>
#include <string>
#include <vector>

namespace zelvo {

// The lower-cased titles of a list laid end to end in one buffer, and their lower-cased Latin
// forms in a second one, made once per answer, so that a search keystroke scans two blocks of
// memory instead of lower-casing and transliterating every title again. `matching` gives the
// same answers as `Items::searchContains` for every record.
class TitleSearchIndex {
public:
    explicit TitleSearchIndex(const QList<Items>& list);

    // One flag per record: its title contains the lower-cased query as it is or the query turned
    // into Cyrillic, or its Latin form contains the query.
    std::vector<char> matching(const QString& query) const;

private:
    // One text per record, laid end to end.
    class TextBlock {
    public:
        void add(qsizetype record, std::optional<QStringView> text);
        void markContaining(QStringView needle, std::vector<char>& found) const;
        // The same for the records not marked yet.
        void markUnmarkedOneByOne(QStringView needle, std::vector<char>& found) const;

    private:
        struct Span {
            qsizetype start;
            qsizetype size;
        };
        static constexpr qsizetype absent = -1;
        // Between texts, so that no match runs from one text into the next.
        static constexpr char16_t separator = u'\0';

        static qsizetype indexOf(QStringView all, QStringView needle, qsizetype from);
        void markOneByOne(QStringView needle, std::vector<char>& found) const;
        QStringView textOf(const Span& span) const;

        std::u16string units_;
        std::vector<Span> spans_;
        // Where each present text starts, and its record.
        std::vector<qsizetype> textStarts_;
        std::vector<qsizetype> recordOfStart_;
    };

    static void markWhereUnmarked(const TextBlock& block, QStringView needle,
                                  std::vector<char>& found);

    qsizetype count_ = 0;
    TextBlock titles_;
    TextBlock latinForms_;
};

} // namespace zelvo
