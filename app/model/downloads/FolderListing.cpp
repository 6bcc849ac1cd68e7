#include "FolderListing.h"

#include "FileTasks.h"

#include <QCoroFuture>
#include <QPointer>

namespace zelvo {

QCoro::Task<> FolderListing::readFolder(std::optional<QString> folder) {
    QPointer<FolderListing> self(this);
    QSet<QString> paths;
    if (folder) {
        const QString prefix = *folder;
        const QStringList names = co_await FileTasks::entryNames(prefix);
        for (const QString& name : names)
            paths.insert(prefix + name);
    }
    if (self)
        self->paths_ = paths;
}

} // namespace zelvo
