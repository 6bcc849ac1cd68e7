#pragma once

#include <QCache>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;

namespace zelvo {

// The one cache of covers and author photos: answers are kept on disk by a QNetworkDiskCache
// and the decoded pictures, scaled to at most twice the size a card shows, in a bounded memory
// cache. An address that cannot be loaded is remembered as failed for the rest of the run, so
// that a card shows its placeholder and nothing retries in a loop.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static ImageCache& instance();

    // The largest picture kept, in pixels; the memory cache holds at most this many bytes.
    static constexpr QSize largestPicture{448, 448};
    static constexpr qint64 memoryBytes = 48 * 1024 * 1024;

    // The picture when it is in memory; otherwise starts loading it (once) and answers a null
    // image. `loaded` tells when it arrives.
    QImage find(const QString& address);
    bool hasFailed(const QString& address) const { return failed_.contains(address); }

Q_SIGNALS:
    void loaded(const QString& address);

private:
    friend class AppContext;
    ImageCache();
    QCoro::Task<> fetch(QString address);
    void fail(const QString& address, const QString& reason);

    QNetworkAccessManager* network_;
    QCache<QString, QImage> memory_;
    QSet<QString> loading_;
    QSet<QString> failed_;
};

} // namespace zelvo
