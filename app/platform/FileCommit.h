#pragma once

#include "PlatformError.h"

#include <QString>
#include <optional>

class QSaveFile;

namespace zelvo::platform {

// A file that could not be written. `diskFull` tells a full disk (or a file size limit of the
// process) apart from other failures, so the user can be told what to free.
class FileWriteError : public PlatformError {
public:
    FileWriteError(const QString& message, bool diskFull)
        : PlatformError(message), diskFull_(diskFull) {}
    bool diskFull() const { return diskFull_; }

private:
    bool diskFull_;
};

// Whether the system error number means that no more could be written: a full disk, a used up
// quota or the process's file size limit.
bool isDiskFullError(int errorNumber);

// Puts a written QSaveFile into place. QSaveFile::commit() alone answers true even when its
// final flush failed, and would then replace the old file with a cut one; this flushes first
// and keeps the old file on any failure. Throws FileWriteError naming the file.
void commitFile(QSaveFile& file);
// The same for a worker thread, where an exception would reach the caller without its type:
// the failure, or nothing when the file is in place.
std::optional<FileWriteError> commitFileOrFailure(QSaveFile& file);

// The error of a failed write on `file`, read from errno right after the failing call.
FileWriteError writeErrorOf(const QSaveFile& file, int errorNumber);

} // namespace zelvo::platform
