#pragma once

#include "PageStyle.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QStringList>
#include <memory>
#include <unordered_map>

class QTextDocument;

namespace zelvo {

// The reader's vertical list of pages. Only the pages near the viewport are laid out (a few
// documents are kept, the rest are made again when they come back), so a book of a thousand
// pages opens and scrolls like a short one. The position is the first visible page and how far
// it is scrolled; the scroll bar counts pages.
class PageListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Laid-out pages kept for scrolling back and forth.
    static constexpr int keptDocuments = 12;
    // Units of the scroll bar per page.
    static constexpr int scrollUnitsPerPage = 1000;

    // Documents laid out ahead for some pages, by page index.
    using Prepared = QHash<int, std::shared_ptr<QTextDocument>>;

    explicit PageListView(QWidget* parent = nullptr);
    ~PageListView() override;

    // One page's text as the list shows it (in the interface's script unless the book is
    // Russian).
    static QString shownText(const QString& page, const PageStyle& style);
    // One page laid out in the style at the text width. It may be made on a worker thread and
    // then moved to the list's thread.
    static std::unique_ptr<QTextDocument> makeDocument(const QString& shownText,
                                                       const PageStyle& style, int textWidth);
    // The width of a page's text in a list of this width that holds so many pages.
    int textWidthAt(int listWidth, int pageCount) const;

    // Shows the pages from `first` at the top; `prepared` holds pages laid out ahead in the
    // list's style (see `makeDocument`).
    void setPages(const QStringList& pages, int first, Prepared prepared = {});
    void setPageStyle(const PageStyle& style);
    void setBoxColor(const QColor& color);
    const PageStyle& pageStyle() const { return style_; }
    const QColor& boxColor() const { return boxColor_; }
    int count() const { return int(pages_.size()); }
    int firstVisible() const { return anchor_; }
    // Puts the page at the top; an index past the end shows the last page.
    void jumpTo(int index);
    void scrollByPixels(int pixels);
    // The page's text as it is shown, without markup.
    QString plainTextOf(int index);
    int laidOutCount() const { return int(documents_.size()); }

Q_SIGNALS:
    // The first visible page, after every move of the list (also when it stays the same).
    void firstVisibleChanged(int index);
    // The area was clicked without moving it.
    void tapped();
    // Pages were painted (the benchmark waits for it).
    void pagesPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Laid {
        std::shared_ptr<QTextDocument> document;
        quint64 lastUse = 0;
    };
    QTextDocument& documentOf(int index);
    int heightOf(int index);
    int textWidth() const;
    void forgetLayouts();
    void keepAtMostLastPage();
    void afterMove(int previousAnchor);
    void syncScrollBar();
    void describeVisiblePage();

    QStringList pages_;
    PageStyle style_;
    QColor boxColor_;
    std::unordered_map<int, Laid> documents_;
    quint64 useCounter_ = 0;
    int anchor_ = 0;
    int offset_ = 0; // pixels of the first visible page above the top
    bool syncing_ = false;
};

} // namespace zelvo
