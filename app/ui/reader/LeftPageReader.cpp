/*
 * Builds the reader's side panel: a search field, the back and bookmarks entries side by side, and
 * a scroll area holding one ListItemReader per row. The owner calls setRows on every change of its
 * state. setRows restyles the frame only when darkness changes and the entries when darkness or
 * the list kind changes. It rebuilds the rows only when the rows, the list kind or darkness differ
 * from what was last shown; otherwise it only moves the selection. Row taps and deletes leave the
 * panel as its own signals carrying the row's BookPlace.
 */
#include "LeftPageReader.h"

#include "ListItemReader.h"
#include "catalogue/StringExtensions.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

LeftPageReader::LeftPageReader(QWidget* parent)
    : QFrame(parent), search_(new QLineEdit(this)), back_(new QPushButton(this)),
      bookmarks_(new QPushButton(this)), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("leftPageReader"));
    // Fixed so the panel keeps its width beside the pages; ReaderPageDesktop::setNarrow lifts this
    // limit and sets it again.
    setFixedWidth(panelWidth);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(2, 0);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The shadow is shifted 2 px to the right, so it falls on the pages' side of the panel.
    setGraphicsEffect(shadow);

    search_->setObjectName(QStringLiteral("readerSearch"));
    search_->setPlaceholderText(qtTrId("search.title"));
    search_->setAccessibleName(qtTrId("search.title"));
    search_->setClearButtonEnabled(false);
    search_->setMinimumHeight(40);
    back_->setObjectName(QStringLiteral("readerBack"));
    back_->setText(qtTrId("qavmirim.back"));
    back_->setAccessibleName(qtTrId("qavmirim.back"));
    bookmarks_->setObjectName(QStringLiteral("readerBookmarks"));
    bookmarks_->setText(qtTrId("reader.bookmark"));
    bookmarks_->setAccessibleName(qtTrId("reader.bookmark"));
    // Both entries get the same minimum height as the search field, so the three controls line up.
    for (QPushButton* entry : {back_, bookmarks_}) {
        entry->setMinimumHeight(40);
        entry->setCursor(Qt::PointingHandCursor);
    }
    connect(back_, &QPushButton::clicked, this, &LeftPageReader::backPressed);
    connect(bookmarks_, &QPushButton::clicked, this, &LeftPageReader::bookmarksPressed);

    scroll_->setObjectName(QStringLiteral("readerPanelList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The name readerPanelRows matches the list widget made in setRows, so both the viewport and
    // the list let the frame's fill show through.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, #readerPanelRows { background: "
                                          "transparent; }"));

    auto* entries = new QHBoxLayout;
    entries->setSpacing(10);
    entries->addWidget(back_, 1);
    entries->addWidget(bookmarks_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 16);
    column->setSpacing(14);
    column->addWidget(search_);
    column->addLayout(entries);
    column->addWidget(scroll_, 1);
    // The first call always styles and builds: shownDark_ is still empty and list_ is null. It
    // leaves an empty list that holds only the stretch.
    setRows(std::nullopt, false, false, std::nullopt, false);
}

void LeftPageReader::setRows(const std::optional<QList<BookPlace>>& rows, bool bookmarksList,
                             bool dark, const std::optional<BookPlace>& selected, bool russian) {
    // shownDark_ is an optional, so an unset value never equals the passed flag; the first call
    // takes this branch whatever `dark` is.
    if (shownDark_ != dark) {
        styleFrame(dark);
        styleEntries(bookmarksList, dark);
    } else if (shownBookmarks_ != bookmarksList) {
        styleEntries(bookmarksList, dark);
    }
    // This is computed before the shown* fields are updated below, so it compares against the
    // previous call. list_ being null forces a build.
    const bool sameRows = shownDark_ == dark && shownBookmarks_ == bookmarksList &&
                          shownRows_ == rows && list_ != nullptr;
    shownDark_ = dark;
    shownBookmarks_ = bookmarksList;
    // Only the highlight moves; the row widgets and the scroll position are kept. For example,
    // choosing another section in the same list repaints two rows and rebuilds nothing.
    if (sameRows) {
        for (ListItemReader* row : rows_)
            row->setSelected(selected && row->row() == *selected);
        return;
    }
    shownRows_ = rows;
    // rows_ holds only pointers; the old row widgets stay alive until setWidget below replaces the
    // old list.
    rows_.clear();
    list_ = new QWidget;
    list_->setObjectName(QStringLiteral("readerPanelRows"));
    list_->setAccessibleName(bookmarksList ? qtTrId("reader.bookmark") : qtTrId("reader.sections"));
    auto* column = new QVBoxLayout(list_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // An unset list builds no rows, so the panel shows an empty column.
    for (const BookPlace& place : rows.value_or(QList<BookPlace>())) {
        const bool isSelected = selected && place == *selected;
        std::function<void()> onDelete;
        // Only bookmark rows get a delete action; a section row passes an empty function, and
        // ListItemReader then adds no delete button.
        if (bookmarksList)
            onDelete = [this, place] { Q_EMIT rowDeleted(place); };
        auto* row = new ListItemReader(
            place, isSelected, dark, [this, place] { Q_EMIT rowTapped(place); }, onDelete, list_);
        // Only the shown text is transliterated; the row keeps the original name, and setRows
        // compares places by that original.
        row->setShownName(StringExtensions::maybeLatin(place.name, russian));
        column->addWidget(row);
        rows_.append(row);
    }
    // The stretch holds the rows at the top when they are fewer than the height fills.
    column->addStretch(1);
    scroll_->setWidget(list_); // deletes the previous rows
}

// One style sheet on the frame styles both the frame and the search field through their object
// names, so a single call recolours both.
void LeftPageReader::styleFrame(bool dark) {
    const QColor fill = dark ? Colors::cardColorNight : Look::current().loginCard;
    const QColor field = dark ? Colors::menuItemColorNight : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : Colors::textColorDark;
    setStyleSheet(QStringLiteral("#leftPageReader { background: %1; }"
                                 " #readerSearch { background: %2; color: %3;"
                                 " border: 1px solid %4; border-radius: 8px; padding: 0 6px; }")
                      .arg(cssColor(fill), cssColor(field), cssColor(text),
                           cssColor(dark ? Colors::greyColor : Colors::borderColor)));
    // The leading action is created once and only re-tinted afterwards, so repeated changes of
    // darkness never stack up search icons.
    if (!searchIcon_)
        searchIcon_ = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
    searchIcon_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/icons/search.svg"),
                                                QSize(18, 18),
                                                dark ? QColor(Qt::white) : Colors::textColor));
}

void LeftPageReader::styleEntries(bool bookmarksList, bool dark) {
    const QString selected =
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 8px; padding: 0 12px; }")
            .arg(cssColor(Colors::primaryColor));
    const QString other =
        QStringLiteral("QPushButton { background: transparent; color: %1;"
                       " border: 1px solid %2; border-radius: 8px;"
                       " padding: 0 12px; }")
            .arg(cssColor(dark || Look::current().dark ? QColor(Qt::white) : Colors::textColor),
                 cssColor(Colors::borderColor));
    // The entry for the list on show gets the filled style. For example, while sections show, back
    // is filled and bookmarks is outlined.
    back_->setStyleSheet(bookmarksList ? other : selected);
    bookmarks_->setStyleSheet(bookmarksList ? selected : other);
    // The back icon is white on the filled background while sections show. While bookmarks show,
    // back is outlined and its icon follows darkness.
    const QColor backIcon =
        bookmarksList ? (dark ? QColor(Qt::white) : Colors::textColor) : QColor(Qt::white);
    back_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/icons/arrow-left.svg"),
                                          QSize(18, 18), backIcon));
}

} // namespace zelvo
