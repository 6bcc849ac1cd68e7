#pragma once

#include "network/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvo {

// Whether a downloaded file is whole, judged before it is put into place: a transfer that ended
// early without saying so (no Content-Length, or a wrong one) must not become a book or a
// chapter.
class FileCompleteness {
public:
    FileCompleteness() = delete;

    // A book is a whole SQLite database: its header's page count times its page size is its
    // length. A failure text, or nothing when it is whole.
    static std::optional<QString> wholeBook(const QByteArray& head, qint64 length);
    // A chapter is as long as its record says; without a size in the record it cannot be judged.
    static HttpClient::Verify chapterOfSize(std::optional<qint64> fileSize);
};

} // namespace zelvo
