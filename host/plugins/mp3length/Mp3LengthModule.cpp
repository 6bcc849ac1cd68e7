// The MP3 length reader as a module of its own, opened on the first read: TagLib and what it
// needs are not loaded at every start of the program, only when a length is first read.
#include <taglib/audioproperties.h>
#include <taglib/mpegfile.h>

// The file's length in milliseconds; -1 when the file is missing or has no MP3 headers, 0 or
// less when its headers give no length.
extern "C" __attribute__((visibility("default"))) int zelvoMp3LengthMs(const char* path) {
    const TagLib::MPEG::File file(path, true, TagLib::AudioProperties::Accurate);
    if (!file.isValid() || !file.audioProperties())
        return -1;
    return file.audioProperties()->lengthInMilliseconds();
}
