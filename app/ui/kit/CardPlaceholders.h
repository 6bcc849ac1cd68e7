#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace zelvo {

// The placeholder pictures cards draw while a cover is missing, read once per file and kept by
// the application object.
class CardPlaceholders {
public:
    static CardPlaceholders& instance();

    QImage image(const QString& path);

private:
    friend class AppContext;
    CardPlaceholders() = default;

    QHash<QString, QImage> images_;
};

} // namespace zelvo
