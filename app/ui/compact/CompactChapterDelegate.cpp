/*
 * Paints each chapter row of a ChapterListModel at a fixed height: a title line and a details line
 * on the left, and at the right a square control whose look depends on the row's download state
 * and on whether it is the playing row. The owning view supplies colours through setColors, which
 * also re-tints the three icons, and calls setPlaying on each animation tick. paint combines these
 * cached values with the model's download role and the download helper's progress. A row whose
 * model is not a ChapterListModel still gets its title but empty details and no "Tasix" mark.
 */
#include "CompactChapterDelegate.h"

#include "PlayingIndicator.h"
#include "downloads/AudioDownloadHelper.h"
#include "kit/AssetIcons.h"
#include "player/ChapterListModel.h"
#include "settings/Colors.h"
#include "text/IntExtensions.h"

#include <QPainter>

namespace zelvo {

namespace {

// rowPadding is the horizontal inset on both sides of the row; controlGap separates the text
// column from the control.
constexpr int rowPadding = 16;
constexpr int controlGap = 12;

QFont rowFont(int pixels, bool medium = false) {
    QFont font;
    font.setPixelSize(pixels);
    if (medium)
        font.setWeight(QFont::Medium);
    return font;
}

// Returns null when the index belongs to another model or its row is out of range, so callers test
// one pointer instead of checking the model and the bounds.
const AudioItem* chapterAt(const QModelIndex& index) {
    const auto* chapters = qobject_cast<const ChapterListModel*>(index.model());
    if (!chapters || index.row() < 0 || index.row() >= chapters->rowCount())
        return nullptr;
    return &chapters->chapters().at(index.row());
}

// An index without this role yields a default-constructed Download value.
ChapterListModel::Download downloadOf(const QModelIndex& index) {
    return index.data(ChapterListModel::downloadRole).value<ChapterListModel::Download>();
}

} // namespace

CompactChapterDelegate::CompactChapterDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The icons are tinted here once rather than on every paint. Download and cancel take the text
// colour, but play always uses the primary colour. Until this runs the pixmaps are null and no
// icon is drawn.
void CompactChapterDelegate::setColors(const QColor& text, const QColor& secondary) {
    text_ = text;
    secondary_ = secondary;
    const QSize side(controlSide, controlSide);
    icons_.download = AssetIcons::tinted(QStringLiteral("assets/icons/download.svg"), side, text);
    icons_.play =
        AssetIcons::tinted(QStringLiteral("assets/icons/play.svg"), side, Colors::primaryColor);
    icons_.cancel = AssetIcons::tinted(QStringLiteral("assets/icons/close.svg"), side, text);
}

// Only stores the values; the caller must repaint the rows concerned.
void CompactChapterDelegate::setPlaying(int row, qreal phase) {
    playingRow_ = row;
    phase_ = phase;
}

// Duration, then size, each followed by a space; the trailing space keeps the "Tasix" mark painted
// after it apart from the size. An unknown size counts as 0 bytes.
QString CompactChapterDelegate::detailsOf(const QModelIndex& index) {
    const AudioItem* chapter = chapterAt(index);
    if (!chapter)
        return {};
    QString details = IntExtensions::getDuration(chapter->second) + QLatin1Char(' ') +
                      IntExtensions::getFileSize(chapter->fileSize.value_or(0), 1) +
                      QLatin1Char(' ');
    return details;
}

void CompactChapterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    // The view keeps no selection, so focus is the only state marked: a 2 px primary outline inset
    // by 2 px.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(Colors::primaryColor, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row).adjusted(2, 2, -2, -2), 6, 6);
    }
    // The control is vertically centred and ends rowPadding from the right edge. Example: a row at
    // top 0, 400 wide and 64 high has center().y() 31, so the control spans x 356..383 and y
    // 18..45. The text area is then x 16, y 8, width 356-12-16 = 328, height 48.
    const QRect control(row.right() - rowPadding - controlSide + 1,
                        row.center().y() - controlSide / 2 + 1, controlSide, controlSide);
    const QRect text(row.left() + rowPadding, row.top() + 8,
                     control.left() - controlGap - row.left() - rowPadding, row.height() - 16);
    // The title takes half the text height plus 2 px, and the details line starts on the title's
    // bottom pixel. With height 48, the title covers y 8..33 and the details y 33..54.
    const QRect titleLine(text.left(), text.top(), text.width(), text.height() / 2 + 2);
    const QRect detailLine(text.left(), titleLine.bottom(), text.width(),
                           text.bottom() - titleLine.bottom());

    const QFont titleFont = rowFont(15, true);
    painter->setFont(titleFont);
    painter->setPen(text_);
    painter->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight,
                                                         titleLine.width()));
    const QFont detailFont = rowFont(13);
    painter->setFont(detailFont);
    painter->setPen(secondary_);
    const QString details = detailsOf(index);
    painter->drawText(detailLine, Qt::AlignLeft | Qt::AlignVCenter, details);
    const AudioItem* chapter = chapterAt(index);
    // "Tasix" shows only while the chapter downloads and its flag is set or left unset. It is
    // drawn right after the measured width of the details text.
    if (chapter && downloadOf(index) == ChapterListModel::Download::underWay &&
        chapter->tasIx.value_or(true)) {
        painter->setPen(Colors::primaryColor);
        const int after = QFontMetrics(detailFont).horizontalAdvance(details);
        painter->drawText(detailLine.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Tasix"));
    }
    // The control is painted before restore, so the pens and brushes set there do not leak to the
    // caller's painter.
    paintControl(*painter, control, index);
    painter->restore();
}

void CompactChapterDelegate::paintControl(QPainter& painter, const QRect& area,
                                          const QModelIndex& index) const {
    // The icon is inset by controlSide/8, which is 3 px per side: a 22 px square inside the 28 px
    // control.
    const QRect icon =
        area.adjusted(controlSide / 8, controlSide / 8, -controlSide / 8, -controlSide / 8);
    const ChapterListModel::Download download = downloadOf(index);
    // A running download takes precedence over the playing sign, so the playing row shows its ring
    // while it downloads.
    if (download == ChapterListModel::Download::underWay) {
        const AudioItem* chapter = chapterAt(index);
        // Without a chapter, progress is looked up for id 0. A total of 0 or less gives an empty
        // arc, and the share is clamped to 0..1.
        const DownloadPrg progress =
            AudioDownloadHelper::instance().progressOf(chapter ? chapter->id.value_or(0) : 0);
        const qreal share =
            progress.total > 0 ? qBound(0.0, qreal(progress.received) / progress.total, 1.0) : 0;
        const QRectF ring = QRectF(area).adjusted(2, 2, -2, -2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(secondary_, 3));
        painter.drawEllipse(ring);
        painter.setPen(QPen(Colors::primaryColor, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in 1/16 degree. The arc starts at 12 o'clock (90°), and a negative
        // span runs clockwise; half done gives -2880.
        painter.drawArc(ring, 90 * 16, -int(share * 360 * 16));
        // The cross is inset 8 px per side, leaving a 12 px square inside the ring.
        painter.drawPixmap(area.adjusted(8, 8, -8, -8), icons_.cancel);
    } else if (index.row() == playingRow_) {
        PlayingIndicator::paint(painter, QRectF(icon), phase_, Colors::primaryColor);
    } else if (download == ChapterListModel::Download::missing) {
        painter.drawPixmap(icon, icons_.download);
    } else {
        painter.drawPixmap(icon, icons_.play);
    }
}

// Every row has the same height, which fits the uniform item sizes the chapter list sets.
QSize CompactChapterDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, rowHeight};
}

} // namespace zelvo
