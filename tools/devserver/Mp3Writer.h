#pragma once

#include <QString>

namespace zelvo::devserver {

// Silent MPEG-1 Layer III files (mono, 48 kHz, 32 kbit/s constant rate). Every frame holds
// 24 ms and 96 bytes, so a file's length and size follow exactly from its frame count.
class Mp3Writer {
public:
    static constexpr int frameBytes = 96;
    static constexpr int frameMilliseconds = 24;

    static int frameCountFor(int seconds);
    static qint64 fileSizeFor(int seconds);
    // Writes the file for a chapter of `seconds`; false when the file cannot be written.
    static bool write(const QString& path, int seconds);
};

} // namespace zelvo::devserver
