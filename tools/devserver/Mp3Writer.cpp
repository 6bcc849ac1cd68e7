#include "Mp3Writer.h"

#include "platform/FileCommit.h"

#include <QByteArray>
#include <QSaveFile>

namespace zelvo::devserver {
namespace {

QByteArray silentFrame() {
    QByteArray frame(Mp3Writer::frameBytes, '\0');
    // Sync word, MPEG-1, Layer III, no CRC; bitrate index 1 (32 kbit/s), 48 kHz, no padding;
    // mono. Side information and main data stay zero: every granule decodes as silence.
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x14);
    frame[3] = char(0xC0);
    return frame;
}

} // namespace

int Mp3Writer::frameCountFor(int seconds) {
    // Rounded up, so the file never plays shorter than its stated length.
    return (seconds * 1000 + frameMilliseconds - 1) / frameMilliseconds;
}

qint64 Mp3Writer::fileSizeFor(int seconds) {
    return qint64(frameCountFor(seconds)) * frameBytes;
}

bool Mp3Writer::write(const QString& path, int seconds) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray frame = silentFrame();
    const QByteArray block = frame.repeated(frameCountFor(seconds));
    return file.write(block) == block.size() && !platform::commitFileOrFailure(file);
}

} // namespace zelvo::devserver
