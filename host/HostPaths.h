#pragma once

#include <QString>

namespace zelvo::host {

// Where the program keeps its files: the user's application data folder, or the folder named
// by ZELVO_DATA_DIR (for development and tests).
struct HostPaths {
    QString root;
    QString documentsFolder;
    QString databasesFolder;
    QString preferencesFile;
    QString secureFallbackFile;

    static HostPaths forThisUser();
    static HostPaths under(const QString& root);
};

} // namespace zelvo::host
