#pragma once

#include "records/Items.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zelvo {

// The download state of a catalogue record, which needs the download folders, the download
// records of the library and the book download manager. A book is downloaded when its file is
// in the book folder and its download record is stored; an audiobook when its local state
// says so.
class BookFileExtensions {
public:
    BookFileExtensions() = delete;

    // The book folder for a book, the audio folder otherwise; unset before start-up set them.
    static std::optional<QString> getPath(const Items& item);
    // The book folder followed by the book's file name; unset without folder or name.
    static std::optional<QString> bookFile(const Items& item);
    static QCoro::Task<bool> isDownloaded(Items item);
    // The same test against the cached listing of the book folder.
    static bool isDownloadedSync(const Items& item);
    static bool isDownloading(const Items& item);
    // The book file's size with two decimals ("1.50 MB"); empty text for an audiobook. Fails
    // when the file cannot be read.
    static QCoro::Task<QString> fileSize(Items item);
    // Removes a downloaded title: the book's file, or an audiobook's chapter files after its
    // local state stops counting it as downloaded; then the listing and the change signal.
    static QCoro::Task<> deleteFile(Items item);

private:
    static bool hasDownloadRecord(const Items& item);
};

} // namespace zelvo
