#pragma once

#include <QListView>

class QVariantAnimation;

namespace zelvo {

class AudioPlayerService;
class ChapterListModel;
class CompactChapterDelegate;

// The chapter rows of the phone player page, one painted row per chapter. The row of the
// service's current chapter shows the playing sign, moving, while that chapter of this
// audiobook plays; a current index outside the rows marks none. A click, or Return, Enter or
// Space on the focused row, reports the row as tapped.
class CompactChapterList : public QListView {
    Q_OBJECT
public:
    CompactChapterList(ChapterListModel* chapters, qint64 audiobookId, AudioPlayerService& service,
                       QWidget* parent = nullptr);

    ChapterListModel* chapters() const { return chapters_; }
    // The row that shows the playing sign, or -1.
    int playingRow() const { return playingRow_; }
    bool indicatorMoves() const;

Q_SIGNALS:
    void chapterTapped(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int rowThatPlays() const;
    void followPlayback();
    void applyLook();
    void repaintRow(int row);

    ChapterListModel* chapters_;
    qint64 audiobookId_;
    AudioPlayerService& service_;
    CompactChapterDelegate* rowPainter_;
    QVariantAnimation* loop_;
    int playingRow_ = -1;
};

} // namespace zelvo
