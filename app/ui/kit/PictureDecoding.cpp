#include "PictureDecoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace zelvo::PictureDecoding {
namespace {

// Which old pixels (rows or columns) each new one covers, and by how much: old pixel i spans
// [i * newCount, (i + 1) * newCount) and new pixel o spans [o * oldCount, (o + 1) * oldCount)
// on a common scale, so each old pixel gives `newCount` in all and each new one takes
// `oldCount`.
struct Coverage {
    std::vector<int> firstTap; // per new pixel, its first entry in `oldPixel` and `weight`
    std::vector<int> oldPixel;
    std::vector<int> weight;

    Coverage(int oldCount, int newCount) : firstTap(newCount + 1) {
        for (int pixel = 0; pixel < newCount; ++pixel) {
            firstTap[pixel] = int(oldPixel.size());
            const qint64 from = qint64(pixel) * oldCount;
            const qint64 to = from + oldCount;
            for (qint64 old = from / newCount; old < oldCount && old * newCount < to; ++old) {
                const qint64 overlap =
                    std::min(to, (old + 1) * newCount) - std::max(from, old * newCount);
                oldPixel.push_back(int(old));
                weight.push_back(int(overlap));
            }
        }
        firstTap[newCount] = int(oldPixel.size());
    }
};

// Sums stay at most 255 * largestAveraged < 2^20 and so are exact in single precision, whose
// arithmetic vectorises where 32-bit integer products do not. A pixel's four bytes are summed as
// one vector.
using Sum = float;
using PixelSum = Sum __attribute__((vector_size(4 * sizeof(Sum))));
using PixelBytes = int __attribute__((vector_size(4 * sizeof(int))));

// Rounds `sum / divisor` down for sums of at most 255 * divisor: (sum + 0.5) / divisor in single
// precision lands inside the right unit for every such sum and every divisor up to
// largestAveraged (checked exhaustively; without the half, 41 * 1 / 41 already gives 0).
struct DivisionRoundingDown {
    Sum reciprocal;
    explicit DivisionRoundingDown(int divisor) : reciprocal(1.0f / Sum(divisor)) {}
    int operator()(Sum sum) const { return int((sum + 0.5f) * reciprocal); }
    PixelBytes operator()(PixelSum sum) const {
        return __builtin_convertvector((sum + 0.5f) * reciprocal, PixelBytes);
    }
};

// The rows' pass: the weighted sum of the old rows `rows` covers for one new row, divided and
// rounded down to whole bytes (kept as sums to be weighted again by the columns' pass).
void averageRows(const QImage& picture, const Coverage& rows, int newRow,
                 const DivisionRoundingDown& divide, std::vector<Sum>& sums) {
    const int bytes = int(sums.size());
    Sum* sum = sums.data();
    std::fill(sums.begin(), sums.end(), Sum(0));
    for (int tap = rows.firstTap[newRow]; tap < rows.firstTap[newRow + 1]; ++tap) {
        const uchar* line = picture.constScanLine(rows.oldPixel[tap]);
        const Sum weight = Sum(rows.weight[tap]);
        for (int byte = 0; byte < bytes; ++byte)
            sum[byte] += weight * Sum(line[byte]);
    }
    for (int byte = 0; byte < bytes; ++byte)
        sum[byte] = Sum(divide(sum[byte]));
}

// The columns' pass over one row the rows' pass gave, four bytes a pixel.
void averageColumns(const std::vector<Sum>& row, const Coverage& columns,
                    const DivisionRoundingDown& divide, uchar* out, int newWidth) {
    for (int pixel = 0; pixel < newWidth; ++pixel) {
        PixelSum sum = {0, 0, 0, 0};
        for (int tap = columns.firstTap[pixel]; tap < columns.firstTap[pixel + 1]; ++tap) {
            PixelSum old;
            std::memcpy(&old, row.data() + 4 * columns.oldPixel[tap], sizeof old);
            sum += Sum(columns.weight[tap]) * old;
        }
        const PixelBytes bytes = divide(sum);
        for (int byte = 0; byte < 4; ++byte)
            out[4 * pixel + byte] = uchar(bytes[byte]);
    }
}

// What the header of a PNG file says, when `bytes` start as one.
struct PngHeader {
    QSize size;
    bool interlaced = false;
};

std::optional<PngHeader> pngHeaderOf(const QByteArray& bytes) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    constexpr int headerEnd = 29; // signature, chunk length and type, then IHDR's 13 bytes
    if (bytes.size() < headerEnd || !bytes.startsWith(QByteArrayView(signature, 8)) ||
        bytes.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    PngHeader header;
    header.size = QSize(int(qFromBigEndian<quint32>(data + 16) & 0x7fffffff),
                        int(qFromBigEndian<quint32>(data + 20) & 0x7fffffff));
    header.interlaced = data[28] != 0;
    return header;
}

QImage premultiplied(QImage image) {
    if (!image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Qt's PNG reader shrinks 32-bit pictures that are not interlaced by area averaging as it
// reads them, and every other picture with a smooth scaling once read: the same here, with
// the averaging done on the picture read whole.
QImage decodePng(QByteArray bytes, const PngHeader& header, QSize size) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage whole = reader.read();
    if (whole.isNull() || whole.size() == size)
        return premultiplied(std::move(whole));
    const bool averagedWhileRead = !header.interlaced && (whole.format() == QImage::Format_RGB32 ||
                                                          whole.format() == QImage::Format_ARGB32);
    if (averagedWhileRead)
        return premultiplied(areaAveraged(whole, size));
    return premultiplied(whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QSize decodedSize(QSize original, QSize drawn, QSize largest) {
    QSize wanted = original.scaled(drawn.boundedTo(largest), Qt::KeepAspectRatioByExpanding);
    if (wanted.width() > original.width() || wanted.height() > original.height())
        wanted = original;
    return wanted;
}

QImage decode(const QByteArray& bytes, QSize drawn, QSize largest) {
    const std::optional<PngHeader> png = pngHeaderOf(bytes);
    if (png && png->size.isValid() && png->size.width() <= largestAveraged &&
        png->size.height() <= largestAveraged)
        return decodePng(bytes, *png, decodedSize(png->size, drawn, largest));
    QByteArray held = bytes;
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize original = reader.size();
    if (original.isValid())
        reader.setScaledSize(decodedSize(original, drawn, largest));
    return premultiplied(reader.read());
}

QImage areaAveraged(const QImage& picture, QSize size) {
    if (picture.depth() != 32 || size.isEmpty() || picture.width() > largestAveraged ||
        picture.height() > largestAveraged || size.width() > picture.width() ||
        size.height() > picture.height())
        return {};
    QImage shrunk(size, picture.format());
    if (shrunk.isNull())
        return {};
    const Coverage rows(picture.height(), size.height());
    const Coverage columns(picture.width(), size.width());
    const DivisionRoundingDown byRows(picture.height());
    const DivisionRoundingDown byColumns(picture.width());
    std::vector<Sum> sums(4 * size_t(picture.width()));
    for (int row = 0; row < size.height(); ++row) {
        averageRows(picture, rows, row, byRows, sums);
        averageColumns(sums, columns, byColumns, shrunk.scanLine(row), size.width());
    }
    shrunk.setColorSpace(picture.colorSpace());
    return shrunk;
}

} // namespace zelvo::PictureDecoding
