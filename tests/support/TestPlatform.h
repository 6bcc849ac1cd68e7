#pragma once

#include "FakeAudioPlayer.h"
#include "FakePlugins.h"
#include "HeldPreferences.h"
#include "base/AppContext.h"

#include <QTemporaryDir>
#include <memory>

namespace zelvo::testing {

// A fresh application object for one test, with the platform services it needs: the real SQL,
// preferences, folders, version and (file-only) secure storage services over a new temporary
// folder, and fakes for the window, the browser, connectivity and app focus. Destroying it
// destroys every service the test used.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();

    AppContext& context() { return *context_; }
    platform::PluginRegistry& registry() { return context_->plugins(); }

    QString root() const { return folder_.path(); }
    QString documentsFolder() const;
    QString databasesFolder() const;
    QString preferencesFile() const;
    QString secureFile() const;

    FakeWindowSize* window = nullptr;
    FakeBrowser* browser = nullptr;
    FakeConnectivity* connectivity = nullptr;
    FakeAppFocus* focus = nullptr;
    // The audio player; the real audio session and MP3 header reader are registered.
    FakeAudioPlayer* audio = nullptr;

    // Registers a fresh preferences service over the same file, as after a restart.
    void reopenPreferences();
    // Registers a fresh preferences service over the same file whose load waits until the
    // returned service is released; the registry owns it.
    HeldPreferences& holdPreferences();
    // Destroys the application object and makes a new one over the same folder, as a restart
    // of the program does.
    void restart();

private:
    void registerServices();

    QTemporaryDir folder_;
    std::unique_ptr<AppContext> context_;
};

} // namespace zelvo::testing
