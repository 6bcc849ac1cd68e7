/*
 * Judges downloaded files by their content or length before they replace anything: a book by its
 * SQLite header, a chapter by its recorded size.
 */
#include "FileCompleteness.h"

#include <QtEndian>

namespace zelvo {
namespace {

// The SQLite file header starts with this 16-byte text, its closing NUL included. The page size is
// a big-endian 2-byte field at offset 16, and the page count a 4-byte one at offset 28.
const QByteArray sqliteMagic("SQLite format 3\0", 16);
constexpr qsizetype pageSizeOffset = 16;
constexpr qsizetype pageCountOffset = 28;
constexpr qsizetype headerEnd = pageCountOffset + 4;

} // namespace

std::optional<QString> FileCompleteness::wholeBook(const QByteArray& head, qint64 length) {
    if (head.size() < headerEnd || !head.startsWith(sqliteMagic))
        return QStringLiteral("not a SQLite database (%1 bytes)").arg(length);
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint16 storedPageSize = qFromBigEndian<quint16>(bytes + pageSizeOffset);
    // The value 1 stands for 65 536, which does not fit the field.
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    const qint64 pageCount = qFromBigEndian<quint32>(bytes + pageCountOffset);
    // For example, a page size of 4096 and 25 pages require exactly 102 400 bytes; 512 is the
    // smallest valid page size.
    if (pageSize < 512 || pageCount == 0 || pageSize * pageCount != length) {
        return QStringLiteral("%1 bytes of a database of %2 pages of %3 bytes")
            .arg(length)
            .arg(pageCount)
            .arg(pageSize);
    }
    return std::nullopt;
}

HttpClient::Verify FileCompleteness::chapterOfSize(std::optional<qint64> fileSize) {
    return [fileSize](const QByteArray&, qint64 length) -> std::optional<QString> {
        // An unknown or non-positive recorded size accepts any length.
        if (!fileSize || *fileSize <= 0 || *fileSize == length)
            return std::nullopt;
        return QStringLiteral("%1 of the %2 bytes of the chapter").arg(length).arg(*fileSize);
    };
}

} // namespace zelvo
