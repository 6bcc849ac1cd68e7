#pragma once

#include <QString>
#include <QStringView>

namespace zelvo {

// What one piece of HTML from outside (a book page, a description) may cost to lay out. Qt's
// HTML reader resolves the styles of each element against all of its ancestors, lays out nested
// tables again for each level and lays the whole text out at once, so a deeply nested, table-heavy
// or very long text holds the window for minutes. Longer HTML is cut (between tags) and ends
// with a note; HTML with more elements, deeper nesting, more deeply nested tables or more table
// cells than below is shown as its plain text. The checks read at most `maxCharacters`.
class HtmlBounds {
public:
    // Fifty times the longest page of a real book.
    static constexpr qsizetype maxCharacters = 50'000;
    static constexpr int maxElements = 3'000;
    // Real pages nest a handful of elements.
    static constexpr int maxDepth = 40;
    static constexpr int maxTableDepth = 3;
    static constexpr int maxTableCells = 200;

    struct Bounded {
        QString html;
        bool cut = false;
        bool flattened = false;
    };

    // The HTML as it may be shown; `cutNote` ends a text that was cut.
    static Bounded bound(const QString& html, const QString& cutNote);
    // Whether the HTML stays within the bounds of elements, nesting and tables.
    static bool withinShape(QStringView html);
    // The text of the HTML without its tags, paragraphs and line breaks as new lines.
    static QString plainTextOf(QStringView html);
};

} // namespace zelvo
