#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

namespace zelvo {

// File-system work of the download folders, run off the user-interface thread. Each result is
// a future that a task awaits; it resumes on the thread that awaited it.
class FileTasks {
public:
    FileTasks() = delete;

    static QFuture<bool> exists(const QString& path);
    // The size in bytes; -1 when the file cannot be read.
    static QFuture<qint64> size(const QString& path);
    // Removes the file; true when it is gone afterwards (also when it never existed).
    static QFuture<bool> remove(const QString& path);
    // The names of the folder's entries (not of its subfolders' entries); none when it is
    // missing.
    static QFuture<QStringList> entryNames(const QString& folder);
    // Creates the folder with its missing parents; true when it exists afterwards.
    static QFuture<bool> makeFolder(const QString& folder);
    // What tells this file apart from one put at the same path later (device and inode); empty
    // when no file is there.
    static QFuture<QString> identity(const QString& path);
};

} // namespace zelvo
