#pragma once

#include "PlayerFixture.h"
#include "records/Items.h"

#include <QWidget>
#include <memory>

namespace zelvo {
class AudioPlayerPageDesktop;
class EngineView;
class MainPageMacos;
} // namespace zelvo

namespace zelvo::testing {

// The whole application window over the local server, with the player's audiobook in the
// library, in the given look and language.
class PlayerWindow : public PlayerFixture {
public:
    // The audiobook with the most chapters unless a count is given.
    explicit PlayerWindow(int chapterCount = -1, bool dark = false,
                          const QString& locale = QStringLiteral("de_DE"),
                          QSize size = QSize(1400, 900));
    ~PlayerWindow();

    EngineView& engine() { return *engine_; }
    MainPageMacos* mainPage() const;
    Items record;
    // Opens the player page as the details dialog's listen action does, and waits for its
    // chapter rows.
    AudioPlayerPageDesktop* openPage();
    AudioPlayerPageDesktop* shownPage() const;
    void showAudiobooksPage();

private:
    std::unique_ptr<EngineView> engine_;
};

} // namespace zelvo::testing
