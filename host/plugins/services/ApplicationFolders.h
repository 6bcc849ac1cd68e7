/*
 * Hands out a documents folder fixed at construction; each request creates it if missing and
 * returns a copy.
 */
#pragma once

#include "platform/ApplicationFoldersPlugin.h"

namespace zelvo::host {

class ApplicationFolders : public platform::ApplicationFoldersPlugin {
    Q_OBJECT
public:
    explicit ApplicationFolders(QString documentsFolder, QObject* parent = nullptr);
    QCoro::Task<QString> documentsPath() override;

private:
    QString documentsFolder_;
};

} // namespace zelvo::host
