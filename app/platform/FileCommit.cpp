/*
 * Finishes a written QSaveFile: commitFile flushes first and then commits, turning either failure
 * into a FileWriteError whose disk-full flag comes from errno read right after the failing call.
 * commitFileOrFailure runs the same steps but returns that error instead of throwing it.
 */
#include "FileCommit.h"

#include <QSaveFile>
#include <cerrno>

namespace zelvo::platform {

bool isDiskFullError(int errorNumber) {
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

FileWriteError writeErrorOf(const QSaveFile& file, int errorNumber) {
    return FileWriteError(
        QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()),
        isDiskFullError(errorNumber));
}

void commitFile(QSaveFile& file) {
    // errno is cleared so that a value left by an earlier call is not taken as the cause of this
    // flush.
    errno = 0;
    if (!file.flush()) {
        // errno is copied at once, because building the message calls into Qt, which may set errno
        // again.
        const int flushError = errno;
        const FileWriteError error = writeErrorOf(file, flushError);
        file.cancelWriting();
        throw error;
    }
    errno = 0;
    if (!file.commit()) {
        const int commitError = errno;
        throw FileWriteError(
            QStringLiteral("cannot store %1: %2").arg(file.fileName(), file.errorString()),
            isDiskFullError(commitError));
    }
}

std::optional<FileWriteError> commitFileOrFailure(QSaveFile& file) {
    try {
        commitFile(file);
        return std::nullopt;
    } catch (const FileWriteError& error) {
        return error;
    }
}

} // namespace zelvo::platform
