#pragma once

#include "records/AudiosModel.h"
#include "records/Items.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace zelvo {

class AudioInfoBloc;
class AudioPlayerService;
class AudioProgressBar;
class ChapterListModel;
class CompactChapterList;
class CoverView;
class MarqueeWidget;
class PlayButton;

// The phone player of one audiobook, a page of its own: a header bar (back, the title, the car
// page), the cover that folds away as the chapters scroll, a pinned panel (the chapter counter
// and title, the seek bar, the control row, the download-all toggle) and the chapter rows. Its
// own holder loads the chapter list; playback goes on after the page is closed. Escape closes it.
class AudioPlayerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int coverHeight = 200;

    AudioPlayerPage(Items record, AudioPlayerService& service, QWidget* parent = nullptr);

    // A new page whose holder starts loading the record's chapter list at once.
    static AudioPlayerPage* page(const Items& record, QWidget* parent = nullptr);

    AudioInfoBloc* bloc() const { return bloc_; }
    qint64 audiobookId() const { return record_.id.value_or(-1); }
    QLabel* counter() const { return counter_; }
    MarqueeWidget* chapterTitle() const { return chapterTitle_; }
    PlayButton* playButton() const { return playButton_; }
    QToolButton* carButton() const { return carButton_; }
    QToolButton* timerButton() const { return timerButton_; }
    QToolButton* speedButton() const { return speedButton_; }
    QToolButton* downloadAllButton() const { return downloadAll_; }
    AudioProgressBar* seekBar() const { return seekBar_; }
    CompactChapterList* chapterList() const { return list_; }
    CoverView* cover() const { return cover_; }
    // Whether the rows are shown (else the progress indicator).
    bool showsChapters() const;

    void playPressed();
    void chapterTapped(int row);
    void openCarPage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildPanel();
    QWidget* buildControls();
    QToolButton* iconButton(const char* icon, const char* nameKey, int side);
    void showChapters(const AudiosModel& model);
    void onPosition(qint64 milliseconds);
    void refreshPanel();
    void refreshDownloadAll();
    QList<AudioItem> chapters() const;
    // The cover folds away as the rows scroll up, and whenever the window is too short for it.
    void fitCover();

    Items record_;
    AudioPlayerService& service_;
    bool russian_;
    AudioInfoBloc* bloc_;
    ChapterListModel* rows_;
    QWidget* header_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* panel_ = nullptr;
    QToolButton* carButton_ = nullptr;
    CoverView* cover_ = nullptr;
    QLabel* counter_ = nullptr;
    MarqueeWidget* chapterTitle_ = nullptr;
    AudioProgressBar* seekBar_ = nullptr;
    QToolButton* timerButton_ = nullptr;
    QToolButton* speedButton_ = nullptr;
    PlayButton* playButton_ = nullptr;
    QToolButton* downloadAll_ = nullptr;
    QStackedWidget* body_ = nullptr;
    CompactChapterList* list_ = nullptr;
};

} // namespace zelvo
