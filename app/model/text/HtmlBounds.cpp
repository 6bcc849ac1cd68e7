/*
 * Scans HTML with a small tag walker of its own in one pass, before Qt's reader ever sees the
 * text. `bound` first cuts overlong text before any tag the limit would split. It then asks
 * `withinShape` whether the kept part stays within the element, depth and table limits. If it does
 * not, `plainTextOf` strips the tags and Qt rebuilds simple markup from the text. Tags are known
 * by their lower-cased name only; attributes are ignored.
 */
#include "HtmlBounds.h"

#include <QList>
#include <QTextDocument>
#include <algorithm>
#include <iterator>

namespace zelvo {
namespace {

// Elements that never hold others.
bool isVoid(QStringView name) {
    static const QStringView voids[] = {u"br",    u"hr",    u"img",    u"meta", u"link",
                                        u"input", u"col",   u"area",   u"base", u"wbr",
                                        u"embed", u"param", u"source", u"track"};
    return std::find(std::begin(voids), std::end(voids), name) != std::end(voids);
}

// Elements that the HTML reader closes when another of their kind opens beside them.
bool closesItsKind(QStringView name) {
    static const QStringView kinds[] = {u"p", u"li", u"dt", u"dd", u"tr", u"td", u"th", u"option"};
    return std::find(std::begin(kinds), std::end(kinds), name) != std::end(kinds);
}

// Elements after which the plain text goes on in a new line.
bool endsALine(QStringView name) {
    static const QStringView blocks[] = {u"p",  u"br", u"div", u"li", u"tr",    u"h1",        u"h2",
                                         u"h3", u"h4", u"h5",  u"h6", u"table", u"blockquote"};
    return std::find(std::begin(blocks), std::end(blocks), name) != std::end(blocks);
}

// One tag between "<" and ">": its lower-case name and whether it closes or closes itself.
struct Tag {
    QString name;
    bool closing = false;
    bool selfClosing = false;
};

Tag tagOf(QStringView inside) {
    Tag tag;
    tag.closing = inside.startsWith(u'/');
    tag.selfClosing = inside.endsWith(u'/');
    qsizetype at = tag.closing ? 1 : 0;
    const qsizetype start = at;
    // The name ends at the first character that is not a letter or digit. So `<p class=x>` gives
    // "p", and `<!DOCTYPE html>` gives an empty name.
    while (at < inside.size() && (inside[at].isLetterOrNumber()))
        ++at;
    tag.name = inside.sliced(start, at - start).toString().toLower();
    return tag;
}

// Calls `onTag` for each tag and `onText` for each run of text between tags; comments are
// skipped, an unfinished tag at the end is dropped.
template <class OnTag, class OnText> void walk(QStringView html, OnTag onTag, OnText onText) {
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(u'<', at);
        if (open < 0) {
            onText(html.sliced(at));
            return;
        }
        if (open > at)
            onText(html.sliced(at, open - at));
        // A comment may hold `<` and `>`, so it is skipped whole up to its `-->`. An unclosed
        // comment ends the walk and drops the rest.
        if (html.sliced(open).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", open + 4);
            if (end < 0)
                return;
            at = end + 3;
            continue;
        }
        const qsizetype close = html.indexOf(u'>', open);
        if (close < 0)
            return;
        // A false answer from `onTag` stops the walk; `withinShape` uses this to stop at the first
        // broken limit.
        if (!onTag(tagOf(html.sliced(open + 1, close - open - 1))))
            return;
        at = close + 1;
    }
}

QString decodedEntities(QString text) {
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // `&amp;` comes last, so `&amp;lt;` becomes the text "&lt;" and is not decoded twice.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Where to cut the HTML at most `limit` characters in: before a tag that the limit would cut.
qsizetype cutPoint(QStringView html, qsizetype limit) {
    // If the last `<` before the limit lies after the last `>`, a tag straddles the limit.
    // Example: limit 10 on `abc<b>de<i class=x>` finds `<` at 8 and `>` at 5, so the cut is at 8,
    // keeping `abc<b>de`.
    const qsizetype lastOpen = html.first(limit).lastIndexOf(u'<');
    const qsizetype lastClose = html.first(limit).lastIndexOf(u'>');
    return lastOpen > lastClose ? lastOpen : limit;
}

} // namespace

bool HtmlBounds::withinShape(QStringView html) {
    QList<QString> open;
    int elements = 0;
    int tables = 0;
    int cells = 0;
    bool within = true;
    walk(
        html,
        [&](const Tag& tag) {
            // Empty names (a doctype, a stray `<`) are ignored.
            if (tag.name.isEmpty())
                return true;
            if (tag.closing) {
                // A closing tag pops back to its nearest open match, also closing whatever was
                // left open inside it. A closing tag with no match changes nothing.
                const qsizetype found = open.lastIndexOf(tag.name);
                if (found >= 0)
                    open.resize(found);
                return true;
            }
            if (tag.selfClosing || isVoid(tag.name))
                return true;
            // A second `<li>` right after an unclosed one replaces it instead of nesting, so a
            // list of unclosed items does not count as deep nesting.
            if (closesItsKind(tag.name) && !open.isEmpty() && open.last() == tag.name)
                open.removeLast();
            open.append(tag.name);
            // `elements` and `cells` count every element ever opened, including those closed
            // since, while depth counts only the open ones.
            ++elements;
            if (tag.name == QLatin1String("td") || tag.name == QLatin1String("th"))
                ++cells;
            if (tag.name == QLatin1String("table"))
                tables = int(open.count(tag.name));
            // Judged only on opening tags; a false answer stops the walk, so `within` keeps the
            // verdict that broke a limit.
            within = elements <= maxElements && open.size() <= maxDepth &&
                     tables <= maxTableDepth && cells <= maxTableCells;
            return within;
        },
        [](QStringView) {});
    return within;
}

QString HtmlBounds::plainTextOf(QStringView html) {
    QString plain;
    walk(
        html,
        [&plain](const Tag& tag) {
            // A block tag, opening or closing, starts at most one new line. `<p>a</p><p>b</p>`
            // builds "\na\nb\n", which trims to "a\nb".
            if (endsALine(tag.name) && !plain.endsWith(u'\n'))
                plain += u'\n';
            return true;
        },
        [&plain](QStringView text) { plain += text; });
    // Entities are decoded after the tags are gone, so `&lt;b&gt;` becomes the text "<b>", never a
    // tag.
    return decodedEntities(plain).trimmed();
}

HtmlBounds::Bounded HtmlBounds::bound(const QString& html, const QString& cutNote) {
    Bounded bounded;
    bounded.cut = html.size() > maxCharacters;
    const QStringView kept =
        bounded.cut ? QStringView(html).first(cutPoint(html, maxCharacters)) : QStringView(html);
    // Only the kept part is checked, so tags beyond the cut are never counted.
    bounded.flattened = !withinShape(kept);
    if (bounded.flattened)
        bounded.html = Qt::convertFromPlainText(plainTextOf(kept), Qt::WhiteSpaceNormal);
    else
        bounded.html = bounded.cut ? kept.toString() : html;
    if (bounded.cut)
        bounded.html += QStringLiteral("<p><i>%1</i></p>").arg(cutNote.toHtmlEscaped());
    return bounded;
}

} // namespace zelvo
