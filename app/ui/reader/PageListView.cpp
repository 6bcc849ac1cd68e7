/*
 * Draws a book as one vertical column of pages. Each page's HTML is laid out in a QTextDocument,
 * followed by its centred page number and a divider line. The position is anchor_, the first
 * visible page, and offset_, its pixels above the top. Wheel, scroll bar and jumpTo all change
 * these, then sync the scroll bar, update the accessible description and emit firstVisibleChanged.
 * documentOf makes documents lazily and caches up to keptDocuments, evicting the least recently
 * used; setPages may seed the cache with documents laid out elsewhere. A page's height comes from
 * its document, so measuring a page lays it out.
 */
#include "PageListView.h"

#include "catalogue/StringExtensions.h"
#include "kit/OutsideHtmlDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>

namespace zelvo {
namespace {

// The text is inset by sidePadding on both sides, and the divider line is inset by the same
// amount.
constexpr int sidePadding = 40;
constexpr int topPadding = 24;
constexpr int numberGap = 12;
constexpr int numberPixelSize = 16;
constexpr int bottomPadding = 16;
constexpr int boxRadius = 12;
// One notch of a mouse wheel.
constexpr int wheelStepPixels = 120;

// Uses the default family at a fixed pixel size. Its height enters every page height in heightOf
// and the painting in paintEvent, which must agree.
QFont numberFont() {
    QFont font;
    font.setPixelSize(numberPixelSize);
    return font;
}

} // namespace

PageListView::PageListView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("pageList"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // With a transparent background, the corners outside the rounded box painted in paintEvent
    // show the parent.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
}

PageListView::~PageListView() = default;

QString PageListView::shownText(const QString& page, const PageStyle& style) {
    QString text = StringExtensions::maybeLatin(page, style.russian);
    // A paragraph that opens with an Arabic passage runs right to left as a whole.
    text.replace(QStringLiteral("<p><span dir='rtl'"),
                 QStringLiteral("<p dir='rtl'><span dir='rtl'"));
    return text;
}

std::unique_ptr<QTextDocument> PageListView::makeDocument(const QString& shownText,
                                                          const PageStyle& style, int textWidth) {
    auto document = std::make_unique<OutsideHtmlDocument>();
    QFont font(style.fontFamily);
    font.setPixelSize(style.textSize);
    document->setDefaultFont(font);
    document->setDefaultStyleSheet(style.styleSheet());
    // No margin, so the text starts exactly at the translation in paintEvent and its height
    // matches heightOf.
    document->setDocumentMargin(0);
    QTextOption justified(Qt::AlignJustify);
    // A word longer than the line is broken instead of running past the text width.
    justified.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(justified);
    document->setTextWidth(textWidth);
    document->setHtml(QStringLiteral("<html><body>") + shownText +
                      QStringLiteral("</body></html>"));
    // Lays it out now, on the thread that makes it.
    document->size();
    return document;
}

int PageListView::textWidthAt(int listWidth, int pageCount) const {
    // More than one page shows the scroll bar beside the pages.
    const int bar = pageCount > 1 ? verticalScrollBar()->sizeHint().width() : 0;
    return std::max(100, listWidth - bar - 2 * sidePadding);
}

void PageListView::setPages(const QStringList& pages, int first, Prepared prepared) {
    pages_ = pages;
    forgetLayouts();
    // The scroll bar is there from now on (as it would be once its range is set), so the pages
    // are laid out once, at their final width.
    setVerticalScrollBarPolicy(count() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (auto page = prepared.cbegin(); page != prepared.cend(); ++page) {
        // Keys outside the page range and null documents are dropped. Each kept document gets a
        // fresh use stamp, in the hash's order.
        if (page.key() >= 0 && page.key() < count() && page.value())
            documents_[page.key()] = Laid{page.value(), ++useCounter_};
    }
    // Reset first because jumpTo returns at once for an empty book, which would otherwise keep the
    // old book's position.
    anchor_ = 0;
    offset_ = 0;
    jumpTo(first);
}

void PageListView::setPageStyle(const PageStyle& style) {
    if (style == style_)
        return;
    style_ = style;
    // Every cached layout is dropped because size or family change the heights. offset_ stays in
    // pixels and is bounded again by the next call.
    forgetLayouts();
    keepAtMostLastPage();
    syncScrollBar();
    describeVisiblePage();
    viewport()->update();
}

void PageListView::setBoxColor(const QColor& color) {
    if (color == boxColor_)
        return;
    boxColor_ = color;
    viewport()->update();
}

void PageListView::jumpTo(int index) {
    if (pages_.isEmpty())
        return;
    // For example, index 50 in a 10-page book shows page 9, and -3 shows page 0.
    anchor_ = std::clamp(index, 0, count() - 1);
    offset_ = 0;
    syncScrollBar();
    describeVisiblePage();
    viewport()->update();
    // Emitted even when the anchor did not change, like every other move.
    Q_EMIT firstVisibleChanged(anchor_);
}

void PageListView::scrollByPixels(int pixels) {
    if (pages_.isEmpty())
        return;
    const int previous = anchor_;
    // For example, with anchor 3, offset 50 and pixels -200, the offset becomes -150. With page 2
    // 900 px tall, the loop gives anchor 2 and offset 750.
    offset_ += pixels;
    while (offset_ < 0 && anchor_ > 0) {
        --anchor_;
        offset_ += heightOf(anchor_);
    }
    // At the top of page 0 there is nothing above, so a negative remainder is dropped.
    offset_ = std::max(offset_, 0);
    // Walks forward one whole page height at a time, but never past the last page.
    // keepAtMostLastPage then bounds the offset inside it.
    while (anchor_ < count() - 1 && offset_ >= heightOf(anchor_)) {
        offset_ -= heightOf(anchor_);
        ++anchor_;
    }
    keepAtMostLastPage();
    afterMove(previous);
}

QString PageListView::plainTextOf(int index) {
    if (index < 0 || index >= count())
        return {};
    return documentOf(index).toPlainText();
}

// The returned reference holds only until a later call evicts that page, so callers use it before
// asking for another page.
QTextDocument& PageListView::documentOf(int index) {
    auto found = documents_.find(index);
    if (found != documents_.end()) {
        found->second.lastUse = ++useCounter_;
        QTextDocument& document = *found->second.document;
        // Kept across a change of width, laid out again at the new one.
        if (int(document.textWidth()) != textWidth())
            document.setTextWidth(textWidth());
        return document;
    }
    // A linear scan over at most keptDocuments entries. The requested page is not in the map, so
    // it is never the one evicted.
    if (documents_.size() >= keptDocuments) {
        auto oldest = std::min_element(documents_.begin(), documents_.end(),
                                       [](const auto& left, const auto& right) {
                                           return left.second.lastUse < right.second.lastUse;
                                       });
        documents_.erase(oldest);
    }
    auto& laid = documents_[index];
    laid.document = makeDocument(shownText(pages_.at(index), style_), style_, textWidth());
    laid.lastUse = ++useCounter_;
    return *laid.document;
}

int PageListView::heightOf(int index) {
    // Each page box is padding, text, gap, number line, padding and the 1 px divider. For example,
    // text 500 px and a number line of 19 px give 24 + 500 + 12 + 19 + 16 + 1 = 572.
    const int text = int(std::ceil(documentOf(index).size().height()));
    return topPadding + text + numberGap + QFontMetrics(numberFont()).height() + bottomPadding + 1;
}

int PageListView::textWidth() const {
    // Measured on the viewport, so a shown scroll bar is already taken off; the result agrees with
    // textWidthAt.
    return std::max(100, viewport()->width() - 2 * sidePadding);
}

void PageListView::forgetLayouts() {
    documents_.clear();
}

// The last page may come to the top but the list goes no further than its end.
void PageListView::keepAtMostLastPage() {
    if (pages_.isEmpty() || anchor_ < count() - 1)
        return;
    anchor_ = count() - 1;
    // The last page may scroll only until its bottom meets the viewport's bottom. For example, a
    // page 1200 px tall in an 800 px viewport gives an offset of at most 400. A page shorter than
    // the viewport is held at 0.
    offset_ = std::clamp(offset_, 0, std::max(0, heightOf(anchor_) - viewport()->height()));
}

// Every move is reported, as a list reports its visible items while it scrolls.
void PageListView::afterMove(int previousAnchor) {
    syncScrollBar();
    viewport()->update();
    if (anchor_ != previousAnchor)
        describeVisiblePage();
    Q_EMIT firstVisibleChanged(anchor_);
}

void PageListView::syncScrollBar() {
    // setValue below calls scrollContentsBy; this flag keeps that call from deriving the position
    // back from the rounded value.
    syncing_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, count() - 1) * scrollUnitsPerPage);
    bar->setPageStep(scrollUnitsPerPage);
    bar->setSingleStep(scrollUnitsPerPage / 10);
    if (!pages_.isEmpty()) {
        // For example, 10 pages give a range of 0 to 9000. Anchor 4 with 300 px of a 600 px page
        // scrolled gives 500, so the value is 4500. The min keeps the value below the next page's
        // start.
        const int within = std::min(scrollUnitsPerPage - 1,
                                    offset_ * scrollUnitsPerPage / std::max(1, heightOf(anchor_)));
        bar->setValue(anchor_ * scrollUnitsPerPage + within);
    }
    syncing_ = false;
}

// A screen reader reads the page at the top of the list.
void PageListView::describeVisiblePage() {
    if (pages_.isEmpty()) {
        setAccessibleDescription(QString());
        return;
    }
    setAccessibleName(qtTrId("reader.page_number") + QLatin1Char(' ') +
                      QString::number(anchor_ + 1));
    setAccessibleDescription(plainTextOf(anchor_));
}

void PageListView::scrollContentsBy(int, int) {
    if (syncing_ || pages_.isEmpty())
        return;
    const int value = verticalScrollBar()->value();
    const int previous = anchor_;
    // The reverse of syncScrollBar: value 4500 gives anchor 4 and offset 500 × height / 1000, half
    // the page. The dx and dy arguments are not used.
    anchor_ = std::clamp(value / scrollUnitsPerPage, 0, count() - 1);
    offset_ = (value % scrollUnitsPerPage) * heightOf(anchor_) / scrollUnitsPerPage;
    keepAtMostLastPage();
    afterMove(previous);
}

void PageListView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(viewport()->rect()), boxRadius, boxRadius);
    // The box is filled even with no pages, so an empty list still shows its card.
    painter.fillPath(box, boxColor_);
    if (pages_.isEmpty())
        return;
    painter.setClipPath(box);
    const QFont number = numberFont();
    const int numberHeight = QFontMetrics(number).height();
    // Drawing starts above the viewport by the hidden part of the first page.
    int top = -offset_;
    // Stops at the first page whose top is already below the viewport, so only visible pages are
    // laid out.
    for (int index = anchor_; index < count() && top < viewport()->height(); ++index) {
        QTextDocument& document = documentOf(index);
        const int textHeight = int(std::ceil(document.size().height()));
        painter.save();
        painter.translate(sidePadding, top + topPadding);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, style_.textColor);
        // The clip is in the document's translated coordinates: -top - topPadding is the
        // viewport's top edge there, so lines outside the view are skipped.
        context.clip = QRectF(0, -top - topPadding, textWidth(), viewport()->height());
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        const int numberTop = top + topPadding + textHeight + numberGap;
        painter.setFont(number);
        painter.setPen(style_.textColor);
        painter.drawText(QRect(0, numberTop, viewport()->width(), numberHeight), Qt::AlignCenter,
                         QString::number(index + 1));
        const int dividerY = numberTop + numberHeight + bottomPadding;
        QColor divider = style_.textColor;
        divider.setAlpha(60);
        painter.setPen(QPen(divider, 1));
        painter.drawLine(sidePadding, dividerY, viewport()->width() - sidePadding, dividerY);
        // The next page starts one pixel below the divider, which is the + 1 in heightOf.
        top = dividerY + 1;
    }
    Q_EMIT pagesPainted();
}

void PageListView::resizeEvent(QResizeEvent* event) {
    // Cached documents pick up a new width lazily in documentOf. Here only the last-page bound and
    // the bar's value, both of which depend on heights, are redone.
    QAbstractScrollArea::resizeEvent(event);
    keepAtMostLastPage();
    syncScrollBar();
}

void PageListView::wheelEvent(QWheelEvent* event) {
    // Pixel deltas, when present, move by their own amount. Otherwise the angle delta counts 120
    // per notch, so angleDelta y = -120 scrolls forward by 120 px.
    const int pixels = !event->pixelDelta().isNull()
                           ? -event->pixelDelta().y()
                           : -event->angleDelta().y() * wheelStepPixels / 120;
    scrollByPixels(pixels);
    event->accept();
}

// The reader handles the keys; the list itself never scrolls by keyboard.
void PageListView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void PageListView::mouseReleaseEvent(QMouseEvent* event) {
    // Any left release emits tapped; the base class still gets the event.
    if (event->button() == Qt::LeftButton)
        Q_EMIT tapped();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace zelvo
