#pragma once

#include "PlayerFixture.h"
#include "records/Items.h"

#include <QWidget>
#include <memory>

namespace zelvo {
class AudioPlayerPage;
class BottomAudioWidget;
class NavigationStack;
} // namespace zelvo

namespace zelvo::testing {

// A phone-sized window over the local server: a navigation stack whose root page carries the
// mini player at its bottom, with the player's audiobook in the library.
class CompactPlayerWindow : public PlayerFixture {
public:
    explicit CompactPlayerWindow(int chapterCount = 4, QSize size = QSize(360, 640));
    ~CompactPlayerWindow();

    QWidget& window() { return *window_; }
    NavigationStack& stack() { return *stack_; }
    BottomAudioWidget& miniPlayer() { return *miniPlayer_; }
    Items record;

    // Pushes the player page of the record and waits for its chapter rows.
    AudioPlayerPage* openPage();
    AudioPlayerPage* shownPage() const;

private:
    std::unique_ptr<QWidget> window_;
    NavigationStack* stack_ = nullptr;
    BottomAudioWidget* miniPlayer_ = nullptr;
};

} // namespace zelvo::testing
