#pragma once

#include "records/Items.h"

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace zelvo {

class NavigationStack;

class AudioInfoBloc;
class AudioPlayerService;
class LeftPagePlayer;
class RightPagePlayer;

// The full-window player of one audiobook, over the main window: the chapter list with search
// and download controls at the left, the title, cover and playback controls at the right. The
// page has its own chapter list holder; playback goes on after the page is closed. Space plays
// or pauses (outside the search field and the buttons), Escape closes the page.
class AudioPlayerPageDesktop : public QWidget {
    Q_OBJECT
public:
    AudioPlayerPageDesktop(Items record, AudioPlayerService& service, QWidget* parent = nullptr);

    // A new page for the record whose holder starts loading the chapter list at once.
    static AudioPlayerPageDesktop* page(const Items& record, QWidget* parent = nullptr);
    // Pushes the page onto the application window's navigation stack.
    static void open(NavigationStack& windowStack, const Items& record);

    AudioInfoBloc* bloc() const { return bloc_; }
    LeftPagePlayer* left() const { return left_; }
    RightPagePlayer* right() const { return right_; }
    qint64 audiobookId() const { return record_.id.value_or(-1); }
    // Whether the panels are stacked (a window narrower than the two side by side).
    bool isNarrow() const { return narrow_; }

    // The play button: pauses while playing, else starts the saved chapter of the list shown.
    void playPressed();
    void chapterTapped(qsizetype position);
    void downloadAllTapped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void close();
    void setNarrow(bool narrow);

    Items record_;
    AudioPlayerService& service_;
    AudioInfoBloc* bloc_;
    LeftPagePlayer* left_;
    RightPagePlayer* right_;
    QBoxLayout* row_ = nullptr;
    QVBoxLayout* cardHolder_ = nullptr;
    bool narrow_ = false;
};

} // namespace zelvo
