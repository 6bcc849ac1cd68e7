#pragma once

#include "FakePlugins.h"

#include <QTemporaryDir>

namespace zelvo::testing {

// Registers the platform services a test needs: the real SQL, preferences, folders, version and
// (file-only) secure storage services over a fresh temporary folder, and fakes for the window,
// the browser, connectivity and app focus. Clears the registry again when destroyed.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();

    QString root() const { return folder_.path(); }
    QString documentsFolder() const;
    QString databasesFolder() const;
    QString preferencesFile() const;
    QString secureFile() const;

    FakeWindowSize* window = nullptr;
    FakeBrowser* browser = nullptr;
    FakeConnectivity* connectivity = nullptr;
    FakeAppFocus* focus = nullptr;

    // Registers a fresh preferences service over the same file, as after a restart.
    void reopenPreferences();

private:
    QTemporaryDir folder_;
};

} // namespace zelvo::testing
