#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace zelvo::PictureDecoding {

// The size that covers `drawn` with the picture's proportions, never larger than the picture
// itself nor than `largest`.
QSize decodedSize(QSize original, QSize drawn, QSize largest);

// The picture held by `bytes` at the size that covers `drawn` (bounded by `largest`),
// premultiplied; a null image when the bytes hold no picture. The pixels are those Qt's image
// reader gives when asked for that size; a PNG is read whole and shrunk with `areaAveraged`,
// which gives the PNG reader's own pixels at a fraction of its cost.
QImage decode(const QByteArray& bytes, QSize drawn, QSize largest);

// `picture` (32 bits a pixel, at most `largestAveraged` on each side) shrunk to `size` (no
// larger on either side): each new pixel is the average of the area it covers, weighted by how
// much of each old pixel falls inside it, per byte, rounded down first for the rows and then
// for the columns, exactly as Qt's PNG reader shrinks a picture while it reads it. A null image
// when the picture or the size is outside those bounds.
inline constexpr int largestAveraged = 4096;
QImage areaAveraged(const QImage& picture, QSize size);

} // namespace zelvo::PictureDecoding
