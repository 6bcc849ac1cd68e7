#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace zelvo {

class NavigationStack;

class AudioPlayerService;
class AudioProgressBar;
class CoverView;
class PlayButton;
class StyledContainer;

// The desktop mini player: a band 130 high over the bottom of a list page while the player has
// an audiobook loaded: the cover standing above a bar 100 high with the current chapter's
// title, previous / play / next with the volume bar under them, and a close control. A tap on
// the bar or the cover opens the player page. Nothing shows, and no room is taken, while no
// audiobook is loaded.
class BottomAudioWidgetMacos : public QWidget {
    Q_OBJECT
public:
    static constexpr int bandHeight = 130;
    static constexpr int barHeight = 100;
    static constexpr int textStart = 150;

    // The player page opens on `windowStack`, the application window's navigation stack.
    BottomAudioWidgetMacos(AudioPlayerService& service, NavigationStack& windowStack,
                           QWidget* parent = nullptr);

    // Lays a band over the bottom of the page card's container and keeps the card's margin at
    // StyledContainer::marginForMiniPlayer while the container lives.
    static BottomAudioWidgetMacos* layOver(StyledContainer* container,
                                           NavigationStack& windowStack);

    QPushButton* titleButton() const { return title_; }
    PlayButton* playButton() const { return play_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* closeButton() const { return close_; }
    AudioProgressBar* volumeBar() const { return volume_; }
    CoverView* cover() const { return cover_; }

    // Opens the player page of the loaded audiobook when its catalogue record is found.
    void openPlayerPage();
    void closePlayer();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* iconButton(const char* icon, const char* nameKey, int size, QWidget* parent);
    void refresh();
    static QCoro::Task<> openStoredRecord(qint64 audiobookId,
                                          QPointer<NavigationStack> windowStack);

    AudioPlayerService& service_;
    NavigationStack& windowStack_;
    QWidget* bar_;
    CoverView* cover_;
    QPushButton* title_;
    QToolButton* previous_;
    PlayButton* play_;
    QToolButton* next_;
    AudioProgressBar* volume_;
    QToolButton* close_;
};

} // namespace zelvo
