#include "ApplicationFolders.h"

#include <QDir>

namespace zelvo::host {

ApplicationFolders::ApplicationFolders(QString documentsFolder, QObject* parent)
    : platform::ApplicationFoldersPlugin(parent), documentsFolder_(std::move(documentsFolder)) {}

QCoro::Task<QString> ApplicationFolders::documentsPath() {
    QDir().mkpath(documentsFolder_);
    co_return QString(documentsFolder_); // a copy: QCoro 0.8 moves from a returned lvalue
}

} // namespace zelvo::host
