#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zelvo {

class AudioPlayerService;
class CoverView;
class NavigationStack;

// The phone mini player over the audiobook list while the player has an audiobook loaded: a bar
// 50 high with the cover standing above it at the left, the current chapter's title, back 10 s,
// play or pause, and a close control that forgets the audiobook. A tap on the bar or the cover
// opens the player page of the loaded audiobook on the nearest navigation stack. Nothing shows
// while no audiobook is loaded.
class BottomAudioWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 50;
    static constexpr int coverHeight = 70;
    static constexpr int coverWidth = 56;

    explicit BottomAudioWidget(AudioPlayerService& service, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    // The current chapter's whole title (the label ends in "…" when it does not fit).
    QString chapterTitle() const { return chapter_; }
    QToolButton* playButton() const { return play_; }
    QToolButton* back10Button() const { return back10_; }
    QToolButton* closeButton() const { return close_; }
    CoverView* cover() const { return cover_; }
    bool showsPause() const { return showsPause_; }

    void openPlayerPage();
    // Shows the loaded audiobook's chapter and state, or hides the bar while none is loaded.
    void refresh();

    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* iconButton(const char* icon, const char* nameKey, int side);
    void showTitle();
    void applyLook();
    static QCoro::Task<> openStoredRecord(qint64 audiobookId, QPointer<NavigationStack> stack);

    AudioPlayerService& service_;
    QWidget* bar_;
    CoverView* cover_;
    QLabel* title_;
    QToolButton* back10_;
    QToolButton* play_;
    QToolButton* close_;
    QString chapter_;
    bool showsPause_ = false;
};

} // namespace zelvo
