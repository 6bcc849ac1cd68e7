/*
 * Checks that PictureDecoding::decode gives exactly the image Qt's QImageReader gives for the same
 * bytes, when the reader is first given the scaled size from PictureDecoding::decodedSize. The
 * result must always be premultiplied ARGB32. Test pictures are made from seeded random pixels or
 * a single colour and encoded to PNG or JPEG in memory; the one interlaced PNG comes as a base64
 * constant. Each data row also fixes the expected decoded size, so a change in sizing fails before
 * any pixels are compared. A second test expects a null image from bytes that hold no complete
 * picture.
 */
#include "kit/ImageCache.h"
#include "kit/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

using namespace zelvo;

namespace {

// A 13 x 19 picture of random colours saved interlaced (Qt writes no interlaced PNG).
const char interlacedPng[] =
    "iVBORw0KGgoAAAANSUhEUgAAAA0AAAATCAIAAAGzUiBWAAADFUlEQVR42gEKA/"
    "X8AIK3DkBDAAA3YQdO2RgAhAh27N5XADR/"
    "Bl1kxAAhmwHP+RkAMIlXGmoAALqP+O2TtkhVZQ5kUQBNgjihHgsRZgwi71MAUDm+"
    "XcdRVFWUAFsF8tGzWCjVVwDF88ifSVQr"
    "IA0AeBD2PKaVup9eAGept9s8qvL7AACwtYCXEt25S66inFr3Uhh5sIAcEPwA1tG9w/RlAMM3wNvd9cLE/"
    "oDU+5JJAHiCkejH"
    "WysSLsfs9cQbTSr7bHiUqgAroDdtCOHAQwY7R5/OoEN9K9v8fxgANV7Hn8TzS9W5kicNnQeMLZmzPXqvAO5/"
    "GvB+wm7QjyRH"
    "4wJrbqBlaADsN7wuaq6NL58oTJ4pzxDp10oAh5augKaMsoyw5rqrufSQ15qKAO9IUEQus6ZIpnP8lVGFmgqjnQDb2vZkl+"
    "7d"
    "kvH0/"
    "qkjdYiq2yMARHi+QwmuP+h6pTcP23I7R8C1AI5SkhCwvOnxT+h6U3Yoze+5kAAsUia3+did5XL3LIZCKfF9jR8A20C5"
    "BlNTSeTeouR04hhSNUDWAAuiDczmHwppkSy203gkE2r3LwCYC7jUVEqHIamaAa0hnrWc9qFe9vFaHYMLt84J1rvABOcXXG"
    "Q8"
    "fewAq2pCQ9M2Vt6+TB7XlkjoVuj5ovWMlfDOSznBW/"
    "+tXC37i7ggthGcAOFccFwV8XNUG0Q4olz3YxLU7rPCJGh5vwCzz47R"
    "Or8SmjCXrZa0QgD0DD7jfZYURcgG9Yx88hJ9+"
    "olPkpb88zwIQJmQrJcN7bO4QxIBgekAPz5wOESV4ExdXtNSIm0WN8Ikjx08"
    "zEQF3S6h+vq0vxxGlk2UcIYgALLFwUW3l925Em5cyiAxEhBfZ2QU+vayANrwmdul7uwzYk9RJL/F8AB7WWoW3IoD7B/"
    "n0lYX"
    "EbMwJHn7L/EbfBn+yx4YgtDknBoTY1vOYHcAZpK/MiTXoMIAkkMO4kkJGNqJNsNCpCGcVkaG/"
    "qWSESAODj4ZQrbfABB49rXJ"
    "7W5njWabtnu7tH8f/c2ySUl6+sMTMFbLMpBmpfTwLmXABVQNc1VhAkMiAAAAAElFTkSuQmCC";

// A picture whose every byte differs from its neighbours, so each rounding shows.
QImage noise(QSize size, QImage::Format format, quint32 seed) {
    // Pixels are always written as ARGB32, one random 32-bit QRgb per pixel, and converted to the
    // asked format only at the end, so every format starts from the same kind of data.
    QImage picture(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate();
    }
    return picture.convertToFormat(format);
}

QImage filled(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Encodes into the returned array through a QBuffer. qFatal ends the whole run if the writer
// fails, for instance when no plugin handles the format.
QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        qFatal("could not write a %s picture", format);
    return bytes;
}

// What Qt's image reader gives when asked for the size straight away.
QImage readerDecoded(QByteArray bytes, QSize drawn) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() needs only the header. When the size is unknown, no scaled size is set and the reader
    // gives the picture at its own size.
    const QSize original = reader.size();
    if (original.isValid())
        reader.setScaledSize(
            PictureDecoding::decodedSize(original, drawn, ImageCache::largestPicture));
    // Converted to the format decode must give, so the two images can be compared pixel for pixel.
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PictureDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheReadersPixels_data();
    void givesTheReadersPixels();
    void bytesThatHoldNoPictureGiveNone();
};

// Each row gives the encoded bytes, the size the picture is drawn at, and the size both sides must
// give. The expected sizes keep the original proportions: 300 x 450 drawn in 128 x 184 gives 128 x
// 192, since 450 x 128 / 300 = 192, which covers 184.
void PictureDecodingTest::givesTheReadersPixels_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QSize>("decoded");
    const QSize card{128, 184};
    QTest::newRow("shop cover") << encoded(noise({300, 450}, QImage::Format_RGB32, 1), "png")
                                << card << QSize(128, 192);
    // For 301 x 457 drawn in 97 x 211, scaling to the height gives a width of 211 / 457 x 301 =
    // 138.97, and the row expects 138, so the fraction is dropped.
    QTest::newRow("with alpha, odd sizes")
        << encoded(noise({301, 457}, QImage::Format_ARGB32, 2), "png") << QSize(97, 211)
        << QSize(138, 211);
    // Sums of 41 and 47 times a byte, divided back, must give that byte again.
    QTest::newRow("one colour") << encoded(filled({41, 47}, qRgb(1, 1, 1)), "png") << QSize(20, 20)
                                << QSize(20, 22);
    QTest::newRow("three columns to one")
        << encoded(noise({3, 500}, QImage::Format_RGB32, 3), "png") << QSize(1, 1) << QSize(1, 166);
    // For 4096 x 3 drawn in 448 x 1, the height goes from 3 to 1, so the width becomes 4096 / 3 =
    // 1365.33, expected as 1365.
    QTest::newRow("widest averaged") << encoded(noise({4096, 3}, QImage::Format_RGB32, 4), "png")
                                     << QSize(448, 1) << QSize(1365, 1);
    QTest::newRow("tallest averaged") << encoded(noise({3, 4096}, QImage::Format_ARGB32, 4), "png")
                                      << QSize(1, 448) << QSize(1, 1365);
    // For 4097 x 2, halving the height gives a width of 2048.5, expected as 2048.
    QTest::newRow("too wide to average")
        << encoded(noise({4097, 2}, QImage::Format_RGB32, 5), "png") << QSize(100, 1)
        << QSize(2048, 1);
    QTest::newRow("as drawn") << encoded(noise({128, 184}, QImage::Format_RGB32, 6), "png") << card
                              << card;
    QTest::newRow("smaller than drawn")
        << encoded(noise({64, 90}, QImage::Format_ARGB32, 7), "png") << card << QSize(64, 90);
    QTest::newRow("palette") << encoded(noise({200, 300}, QImage::Format_Indexed8, 8), "png")
                             << card << QSize(128, 192);
    QTest::newRow("grey") << encoded(noise({200, 300}, QImage::Format_Grayscale8, 9), "png") << card
                          << QSize(128, 192);
    QTest::newRow("16 bits a channel")
        << encoded(noise({200, 300}, QImage::Format_RGBA64, 10), "png") << card << QSize(128, 192);
    QTest::newRow("interlaced") << QByteArray::fromBase64(interlacedPng) << QSize(5, 7)
                                << QSize(5, 7);
    QTest::newRow("jpeg") << encoded(noise({300, 450}, QImage::Format_RGB32, 11), "jpg") << card
                          << QSize(128, 192);
}

// The pixels, format and size are those the image reader gives when asked for the size.
void PictureDecodingTest::givesTheReadersPixels() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, drawn);
    QFETCH(QSize, decoded);
    const QImage expected = readerDecoded(bytes, drawn);
    QCOMPARE(expected.size(), decoded);
    const QImage image = PictureDecoding::decode(bytes, drawn, ImageCache::largestPicture);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.size(), decoded);
    // Format and size are compared on their own first, so a mismatch shows which one differs
    // before the pixel comparison.
    QVERIFY(image == expected);
}

// The inputs are empty bytes, plain text and PNG cut short. The PNG signature is 8 bytes and the
// header chunk after it ends at byte 33, so 40 bytes hold the size but no pixel data, and 8 bytes
// hold only the signature.
void PictureDecodingTest::bytesThatHoldNoPictureGiveNone() {
    const QByteArray png = encoded(noise({30, 40}, QImage::Format_RGB32, 12), "png");
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a picture"), png.left(40), png.left(8)})
        QVERIFY(PictureDecoding::decode(bytes, {10, 10}, ImageCache::largestPicture).isNull());
}

QTEST_MAIN(PictureDecodingTest)
#include "tst_picture_decoding.moc"
