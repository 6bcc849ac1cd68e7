#pragma once

#include <QString>

namespace zelvo::devserver {

// Plain generated PNG pictures: a cover is a vertical gradient with bands, an author photo a
// disc on a soft background. Colours follow from `key`, so every title keeps its look.
class ImageWriter {
public:
    static bool writeCover(const QString& path, quint32 key, int width, int height);
    static bool writeAuthorPhoto(const QString& path, quint32 key, int size);
};

} // namespace zelvo::devserver
