#pragma once

#include "records/Items.h"

#include <QList>
#include <QWidget>
#include <utility>

class QLabel;
class QToolButton;

namespace zelvo {

class AudioPlayerService;
class AudioProgressBar;
class CoverView;
class IconButton;
class MarqueeWidget;
class PlayButton;

// The right side of the player page: the audiobook's title scrolling when long, the cover, the
// current chapter's title, the seek bar, the control row (mode, back 10 s, play, forward 10 s,
// speed) and the volume bar. It follows the service's position, playing flag and chapter, and
// remembers the listening position on every position report.
class RightPagePlayer : public QWidget {
    Q_OBJECT
public:
    RightPagePlayer(const Items& record, AudioPlayerService& service,
                    std::function<void()> playPressed, QWidget* parent = nullptr);

    MarqueeWidget* title() const { return title_; }
    QLabel* chapterTitle() const { return chapterTitle_; }
    AudioProgressBar* seekBar() const { return seekBar_; }
    AudioProgressBar* volumeBar() const { return volumeBar_; }
    PlayButton* playButton() const { return playButton_; }
    QToolButton* timerButton() const { return timerButton_; }
    QToolButton* speedButton() const { return speedButton_; }
    QToolButton* back10Button() const { return back10_; }
    QToolButton* forward10Button() const { return forward10_; }

    // Applies the service's latest position, chapter and playing flag.
    void refresh();
    // Narrow: smaller margins and a seek bar as wide as the controls.
    void setNarrow(bool narrow);

private:
    QWidget* buildControls(std::function<void()> playPressed);
    QToolButton* iconButton(const char* icon, const char* nameKey, int size);
    // The colours of the texts and icons, from the look.
    void applyLook();
    void onPosition(qint64 milliseconds);

    AudioPlayerService& service_;
    // Whether the book is Russian: its texts are shown as they are, not in the Latin script.
    bool isRussian_ = false;
    // The icon buttons with their icons, tinted again when the look changes.
    QList<std::pair<IconButton*, QString>> iconButtons_;
    QLabel* titleText_;
    MarqueeWidget* title_;
    CoverView* cover_;
    QLabel* chapterTitle_;
    AudioProgressBar* seekBar_;
    AudioProgressBar* volumeBar_;
    PlayButton* playButton_ = nullptr;
    QToolButton* timerButton_ = nullptr;
    QToolButton* speedButton_ = nullptr;
    QToolButton* back10_ = nullptr;
    QToolButton* forward10_ = nullptr;
};

} // namespace zelvo
