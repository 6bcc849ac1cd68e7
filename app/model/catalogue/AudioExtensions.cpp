/*
 * Checks the name taken from the address, so that neither an empty name nor a directory name ("."
 * or "..") is used as the chapter's file.
 */
#include "AudioExtensions.h"

#include "StringExtensions.h"

namespace zelvo {

std::optional<QString> AudioExtensions::getFileName(const AudioItem& chapter) {
    if (!chapter.tasixUrl)
        return std::nullopt;
    const QString name = StringExtensions::getAudioName(*chapter.tasixUrl);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    return name;
}

} // namespace zelvo
