/*
 * Draws the server's placeholder pictures pixel by pixel into RGB32 images and writes them as PNG
 * through a QSaveFile. A QRandomGenerator seeded with the key picks every colour, and for covers
 * the band spacing, in a fixed order. The same key and size therefore always give the same
 * picture.
 */
#include "ImageWriter.h"

#include "platform/FileCommit.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>

namespace zelvo::devserver {
namespace {

QColor colourFor(QRandomGenerator& random) {
    // Hue falls in 0–359, saturation in 90–209 and value in 120–219.
    return QColor::fromHsv(random.bounded(360), 90 + random.bounded(120),
                           120 + random.bounded(100));
}

bool savePng(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Success needs the PNG encoding to succeed and commitFileOrFailure to return a value that
    // tests false.
    return image.save(&file, "PNG") && !platform::commitFileOrFailure(file);
}

} // namespace

bool ImageWriter::writeCover(const QString& path, quint32 key, int width, int height) {
    QRandomGenerator random(key);
    const QColor top = colourFor(random);
    const QColor bottom = colourFor(random);
    // Band height ranges from 8 to 31 rows.
    const int bandEvery = 8 + random.bounded(24);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row. The max(1, …) stops a one-row image
        // from dividing by zero.
        const double t = double(y) / std::max(1, height - 1);
        QColor row = QColor::fromRgbF(top.redF() * (1 - t) + bottom.redF() * t,
                                      top.greenF() * (1 - t) + bottom.greenF() * t,
                                      top.blueF() * (1 - t) + bottom.blueF() * t);
        // One band in five is lightened by 25%. With bandEvery 10, that is rows 0–9, 50–59,
        // 100–109 and so on.
        if ((y / bandEvery) % 5 == 0)
            row = row.lighter(125);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + width, row.rgb());
    }
    return savePng(image, path);
}

bool ImageWriter::writeAuthorPhoto(const QString& path, quint32 key, int size) {
    QRandomGenerator random(key);
    const QRgb background = colourFor(random).lighter(160).rgb();
    const QRgb disc = colourFor(random).rgb();
    QImage image(size, size, QImage::Format_RGB32);
    const double centre = size / 2.0;
    // A size of 100 gives centre 50 and radius 35. Pixels at most 35 from the centre take the disc
    // colour.
    const double radius = size * 0.35;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            line[x] = dx * dx + dy * dy <= radius * radius ? disc : background;
        }
    }
    return savePng(image, path);
}

} // namespace zelvo::devserver
