/*
 * Loads pictures over the network into a two-level cache. Network answers go to a 256 MB disk
 * cache, and decoded, downscaled images go to a memory cache. find answers from memory or starts a
 * single fetch per address. fetch downloads, decodes off the UI thread, then stores the image or
 * records a failure. Both outcomes emit `loaded`, so waiting cards repaint and either draw the
 * picture or keep their placeholder.
 */
#include "ImageCache.h"

#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "network/ReplyWaiting.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

Q_LOGGING_CATEGORY(logImages, "zelvo.images")

namespace {

QString diskCacheFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/zelvo-ebook");
    return base + QStringLiteral("/images");
}

QImage decodeScaled(const QByteArray& bytes) {
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return image;
    // Only pictures larger than 448 px on either side are shrunk, keeping their aspect ratio. The
    // premultiplied format is what QPainter draws fastest.
    if (image.width() > ImageCache::largestPicture.width() ||
        image.height() > ImageCache::largestPicture.height())
        image =
            image.scaled(ImageCache::largestPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

ImageCache& ImageCache::instance() {
    return AppContext::current().service<ImageCache>();
}

ImageCache::ImageCache() : network_(new QNetworkAccessManager(this)) {
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(diskCacheFolder());
    disk->setMaximumCacheSize(256 * 1024 * 1024);
    network_->setCache(disk);
    // Memory cost is counted in kilobytes: 48 MB gives a limit of 49152.
    memory_.setMaxCost(memoryBytes / 1024);
}

QImage ImageCache::find(const QString& address) {
    if (const QImage* image = memory_.object(address))
        return *image;
    // An address that is loading or has failed answers null at once. This keeps a repaint from
    // starting a second fetch or retrying a failure.
    if (failed_.contains(address) || loading_.contains(address))
        return {};
    const QUrl url(address);
    // An empty, malformed or relative address fails immediately. `loaded` is then emitted from
    // within find itself.
    if (address.isEmpty() || !url.isValid() || url.isRelative()) {
        fail(address, QStringLiteral("no usable address"));
        return {};
    }
    loading_.insert(address);
    startDetached(fetch(address), {logImages(), QStringLiteral("Loading the picture ") + address});
    return {};
}

QCoro::Task<> ImageCache::fetch(QString address) {
    // The cache may be destroyed while the task waits, so every resume checks `self` before
    // touching members.
    QPointer<ImageCache> self(this);
    QNetworkRequest request{QUrl(address)};
    // PreferCache serves a disk-cached answer without asking the network again.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    std::unique_ptr<QNetworkReply> reply(network_->get(request));
    if (!co_await finishedOrGone(QPointer<QNetworkReply>(reply.get()))) {
        (void)reply.release(); // deleted with the cache's network manager
        co_return;
    }
    if (!self)
        co_return;
    if (reply->error() != QNetworkReply::NoError) {
        fail(address, reply->errorString());
        co_return;
    }
    const QByteArray bytes = reply->readAll();
    // The reply goes now: the cache (and its network manager, the reply's parent) may be gone
    // when the decoding resumes this task.
    reply.reset();
    // Made in its own statement: g++ 12 may destroy the temporaries of a co_await twice.
    QFuture<QImage> decoding = QtConcurrent::run(decodeScaled, bytes);
    const QImage image = co_await decoding;
    if (!self)
        co_return;
    if (image.isNull()) {
        fail(address, QStringLiteral("not a picture"));
        co_return;
    }
    loading_.remove(address);
    // Each image costs its size in KB plus one, so even a tiny image has a non-zero cost. For
    // example, a 448×448 ARGB32 image is 802816 bytes, which costs 785.
    memory_.insert(address, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    Q_EMIT loaded(address);
}

void ImageCache::fail(const QString& address, const QString& reason) {
    loading_.remove(address);
    failed_.insert(address);
    // An empty address is not logged, but it is still marked as failed and announced.
    if (!address.isEmpty())
        qCInfo(logImages).noquote() << "The picture" << address << "could not be loaded:" << reason;
    Q_EMIT loaded(address);
}

} // namespace zelvo
