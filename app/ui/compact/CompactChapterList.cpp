/*
 * A list view over a chapter model that keeps one playing row in step with the player service.
 * followPlayback recomputes that row from the service and reruns on load, chapter start,
 * play-state change, model reset and show. A looping QVariantAnimation drives the playing sign's
 * phase and repaints only that row. The loop runs only while a row plays and the view is visible.
 * Clicks and Return, Enter or Space leave the list as chapterTapped with the row number; the view
 * keeps no selection.
 */
#include "CompactChapterList.h"

#include "CompactChapterDelegate.h"
#include "PlayingIndicator.h"
#include "kit/Look.h"
#include "player/AudioPlayerService.h"
#include "player/ChapterListModel.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVariantAnimation>

namespace zelvo {

CompactChapterList::CompactChapterList(ChapterListModel* chapters, qint64 audiobookId,
                                       AudioPlayerService& service, QWidget* parent)
    : QListView(parent), chapters_(chapters), audiobookId_(audiobookId), service_(service),
      rowPainter_(new CompactChapterDelegate(this)), loop_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("compactChapterList"));
    setAccessibleName(qtTrId("player.chapters"));
    setModel(chapters_);
    setItemDelegate(rowPainter_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);

    loop_->setStartValue(0.0);
    loop_->setEndValue(1.0);
    // One pass from 0 to 1 lasts the indicator's period, and a loop count of -1 repeats until
    // stop.
    loop_->setDuration(int(PlayingIndicator::period.count()));
    loop_->setLoopCount(-1);
    // Each tick hands the phase to the delegate and repaints only the playing row; with -1,
    // repaintRow does nothing.
    connect(loop_, &QVariantAnimation::valueChanged, this, [this](const QVariant& phase) {
        rowPainter_->setPlaying(playingRow_, phase.toReal());
        repaintRow(playingRow_);
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT chapterTapped(index.row()); });
    for (auto signal : {&AudioPlayerService::loadedChanged, &AudioPlayerService::chapterStarted})
        connect(&service_, signal, this, &CompactChapterList::followPlayback);
    connect(&service_, &AudioPlayerService::playingChanged, this,
            &CompactChapterList::followPlayback);
    connect(chapters_, &QAbstractItemModel::modelReset, this, &CompactChapterList::followPlayback);
    followLook(this, [this] { applyLook(); });
    // Sets the starting row and loop state, since the service may already be playing this
    // audiobook when the list is built.
    followPlayback();
}

void CompactChapterList::applyLook() {
    const Look look = Look::current();
    rowPainter_->setColors(look.textDark, Colors::greyColor);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }") +
                  scrollBarStyle(look));
    viewport()->update();
}

// A row plays only while the service is playing this audiobook. A pause or another book gives -1,
// and so does an index outside the rows, e.g. index 12 with 10 chapters.
int CompactChapterList::rowThatPlays() const {
    const qint64 index = service_.currentIndex();
    if (service_.bookId() != audiobookId_ || !service_.isPlaying())
        return -1;
    if (index < 0 || index >= chapters_->rowCount())
        return -1;
    return int(index);
}

void CompactChapterList::followPlayback() {
    const int before = playingRow_;
    playingRow_ = rowThatPlays();
    rowPainter_->setPlaying(playingRow_, loop_->currentValue().toReal());
    // The old row is repainted too, so the sign disappears from the chapter that stopped.
    repaintRow(before);
    repaintRow(playingRow_);
    // A hidden list stops the loop so no ticks run; showEvent calls this again to restart it.
    const bool moves = playingRow_ >= 0 && isVisible();
    if (moves && loop_->state() != QAbstractAnimation::Running)
        loop_->start();
    else if (!moves)
        loop_->stop();
}

bool CompactChapterList::indicatorMoves() const {
    return loop_->state() == QAbstractAnimation::Running;
}

// The bounds check makes -1 and stale rows after a model change harmless.
void CompactChapterList::repaintRow(int row) {
    if (row >= 0 && row < chapters_->rowCount())
        viewport()->update(visualRect(chapters_->index(row)));
}

void CompactChapterList::keyPressEvent(QKeyEvent* event) {
    const bool taps = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                      event->key() == Qt::Key_Space;
    // Without a current index, these keys fall through to QListView's own handling.
    if (taps && currentIndex().isValid()) {
        Q_EMIT chapterTapped(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CompactChapterList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    followPlayback();
}

void CompactChapterList::hideEvent(QHideEvent* event) {
    QListView::hideEvent(event);
    // Only the loop is stopped; playingRow_ stays as it was until the next followPlayback.
    loop_->stop();
}

} // namespace zelvo
