#pragma once

#include "player/ChapterList.h"
#include "records/Items.h"

#include <QWidget>
#include <optional>

class QBoxLayout;
class QToolButton;

namespace zelvo {

class AudioPlayerService;
class AudioProgressBar;
class PlayButton;

// The player with large controls for driving: the title bar, a tall seek bar, and back 10 s,
// play and forward 10 s spread over the height. Upright, a large play button sits in the middle
// and starts the audiobook; lying on its side, the play button joins the bottom row and only
// pauses and resumes. Escape closes it.
class CarPlayerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int playButtonSize = 200;
    static constexpr int skipIconSize = 75;

    // `audiobook` is the chapter list as the opening page loaded it; without it play does nothing.
    CarPlayerPage(Items record, std::optional<ChapterList> audiobook, AudioPlayerService& service,
                  QWidget* parent = nullptr);

    bool isLandscape() const { return landscape_; }
    PlayButton* middlePlayButton() const { return middlePlay_; }
    PlayButton* rowPlayButton() const { return rowPlay_; }
    AudioProgressBar* seekBar() const { return seekBar_; }
    QToolButton* back10Button() const { return back10_; }
    QToolButton* forward10Button() const { return forward10_; }

    // The middle play button: pauses while playing, else plays this audiobook's current
    // chapter when it is the one loaded, or its first chapter.
    void playPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTitleBar();
    QToolButton* skipButton(const char* icon, const char* nameKey);
    void arrange();
    void fitRow();
    void refresh();
    // The chapter the middle play button starts.
    std::optional<AudioItem> chapterToStart() const;

    Items record_;
    std::optional<ChapterList> audiobook_;
    AudioPlayerService& service_;
    bool landscape_ = false;
    bool shownBefore_ = false;
    AudioProgressBar* seekBar_;
    PlayButton* middlePlay_;
    PlayButton* rowPlay_;
    QToolButton* back10_;
    QToolButton* forward10_;
    QWidget* row_;
};

} // namespace zelvo
