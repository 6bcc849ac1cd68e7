/*
 * Wraps blocking file-system calls in work items on the application's worker pool. Each lambda
 * captures the path by value, so the work does not depend on the caller's string.
 */
#include "FileTasks.h"

#include "base/AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <sys/stat.h>

namespace zelvo {

QFuture<bool> FileTasks::exists(const QString& path) {
    return QtConcurrent::run(&AppContext::current().workerPool(),
                             [path] { return QFileInfo(path).isFile(); });
}

QFuture<QString> FileTasks::identity(const QString& path) {
    return QtConcurrent::run(&AppContext::current().workerPool(), [path] {
        struct stat status {};
        // A failing stat, or anything but a regular file such as a folder or a device, gives the
        // empty identity.
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return QString();
        // For example, device 2049 and inode 131 give "2049:131".
        return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
    });
}

QFuture<qint64> FileTasks::size(const QString& path) {
    return QtConcurrent::run(&AppContext::current().workerPool(), [path]() -> qint64 {
        const QFileInfo info(path);
        // A folder or an unreadable file reports -1 rather than a size.
        return info.isFile() && info.isReadable() ? info.size() : -1;
    });
}

QFuture<bool> FileTasks::remove(const QString& path) {
    return QtConcurrent::run(&AppContext::current().workerPool(), [path] {
        QFile file(path);
        // Also true when the file was already gone, so removing a file twice is not an error.
        return file.remove() || !file.exists();
    });
}

QFuture<QStringList> FileTasks::entryNames(const QString& folder) {
    return QtConcurrent::run(&AppContext::current().workerPool(), [folder] {
        // Hidden and system entries are included and "." and ".." are not; a missing folder gives
        // an empty list.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    });
}

QFuture<bool> FileTasks::makeFolder(const QString& folder) {
    return QtConcurrent::run(&AppContext::current().workerPool(),
                             [folder] { return QDir().mkpath(folder); });
}

} // namespace zelvo
