#pragma once

#include "kit/ImageCache.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace zelvo::testing {

// Renders the widget once what it shows has arrived: the events already queued (layouts, posted
// repaints) are handled, the rendering paints every widget inside, and while those paints asked
// for pictures the cache has not got, it waits for them (or their failure) and renders again.
// A null image when that takes longer than the limit.
inline QImage grabWhenSettled(QWidget* widget, int timeoutMs = 20000) {
    ImageCache& pictures = ImageCache::instance();
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int left = int(qMax<qint64>(1, deadline.remainingTime()));
        if (!QTest::qWaitFor([&pictures] { return pictures.pendingCount() == 0; }, left))
            return {};
        QCoreApplication::processEvents();
        const QImage image = widget->grab().toImage();
        if (pictures.pendingCount() == 0)
            return image;
        if (deadline.hasExpired())
            return {};
    }
}

} // namespace zelvo::testing
