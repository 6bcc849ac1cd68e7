#include "ImageCache.h"

#include "PictureDecoding.h"
#include "base/AppContext.h"
#include "base/FreedMemory.h"
#include "network/ReplyWaiting.h"
#include "platform/ConnectivityPlugin.h"

#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace zelvo {

Q_LOGGING_CATEGORY(logImages, "zelvo.images")

namespace {

// Fetches under way at once; a picture not painted again while others were painted this long
// after it is no longer wanted;
// a picture that failed for want of a network is tried again after this long at the latest;
// freed memory goes back to the system this long after the last picture arrived.
constexpr int fetchesAtOnce = 4;
constexpr qint64 wantedForMs = 600;
constexpr qint64 retryAfterMs = 30000;
constexpr int trimAfterMs = 1500;
// Decoded pictures not shown are let go this long after the last paint asked for a picture.
constexpr int idleTrimAfterMs = 5000;

QString diskCacheFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/zelvo-ebook");
    return base + QStringLiteral("/images");
}

QString keyOf(const QString& address, QSize size) {
    return address + QLatin1Char('\n') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

// Decodes straight to the drawn size; skipped when the picture stopped being wanted meanwhile.
QImage decodeAt(QByteArray bytes, QSize drawn, std::shared_ptr<std::atomic<bool>> dropped) {
    if (*dropped)
        return {};
    return PictureDecoding::decode(bytes, drawn, ImageCache::largestPicture);
}

// A failure that may pass once the network is back: no connection, a time-out, a server error.
bool isTransient(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 500)
        return true;
    return status == 0 && reply.error() != QNetworkReply::NoError;
}

} // namespace

ImageCache& ImageCache::instance() {
    return AppContext::current().service<ImageCache>();
}

// Covers share the application's network manager (and so its connections); the disk cache
// is the manager's, used only by requests that ask for it.
ImageCache::ImageCache()
    : network_(&AppContext::current().service<QNetworkAccessManager>()),
      pumpTimer_(new QTimer(this)), trimTimer_(new QTimer(this)), idleTimer_(new QTimer(this)),
      idleTrimDelayMs_(idleTrimAfterMs) {
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(diskCacheFolder());
    disk->setMaximumCacheSize(256 * 1024 * 1024);
    network_->setCache(disk);
    memory_.setMaxCost(int(memoryBytes / 1024));
    // One decoding thread: scrolling a long grid costs at most one core of decoding.
    decoders_.setMaxThreadCount(1);
    sinceStart_.start();
    now_ = [this] { return sinceStart_.elapsed(); };
    pumpTimer_->setSingleShot(true);
    pumpTimer_->setInterval(0);
    connect(pumpTimer_, &QTimer::timeout, this, &ImageCache::pump);
    trimTimer_->setSingleShot(true);
    trimTimer_->setInterval(trimAfterMs);
    connect(trimTimer_, &QTimer::timeout, this, &returnFreedMemory);
    idleTimer_->setSingleShot(true);
    connect(idleTimer_, &QTimer::timeout, this, [this] {
        const qint64 idleFor = now_() - lastAskedAt_;
        if (idleFor < idleTrimDelayMs_)
            idleTimer_->start(int(idleTrimDelayMs_ - idleFor));
        else
            keepOnlyWhatIsShown();
    });
    if (auto* connectivity = findPlugin<platform::ConnectivityPlugin>()) {
        connect(connectivity, &platform::ConnectivityPlugin::connectedChanged, this,
                [this](bool connected) {
                    if (connected)
                        forgetTransientFailures();
                });
    }
}

// Replies under way and watchers of decodings are the cache's children and go with it; a
// decoding under way is skipped or ends before the pool goes.
ImageCache::~ImageCache() {
    for (Request& request : requests_) {
        *request.dropped = true;
        if (request.reply)
            disconnect(request.reply, nullptr, this, nullptr);
    }
    decoders_.clear();
    decoders_.waitForDone();
}

QImage ImageCache::find(const QString& address, QSize drawnSize) {
    const QString key = keyOf(address, drawnSize);
    lastAskedAt_ = now_();
    if (collectingShown_)
        shown_.insert(key);
    if (const QImage* image = memory_.object(key))
        return *image;
    const auto failure = failed_.constFind(address);
    if (failure != failed_.constEnd()) {
        if (!failure->transient || now_() - failure->at < retryAfterMs)
            return {};
        failed_.remove(address);
    }
    auto request = requests_.find(key);
    if (request == requests_.end()) {
        const QUrl url(address);
        if (address.isEmpty() || !url.isValid() || url.isRelative()) {
            failed_.insert(address, Failure{false, now_()});
            if (!address.isEmpty())
                qCInfo(logImages).noquote() << "The picture" << address << "has no usable address";
            return {};
        }
        Request added;
        added.address = address;
        added.size = drawnSize;
        request = requests_.insert(key, added);
    }
    request->wantedAt = now_();
    schedulePump();
    return {};
}

bool ImageCache::isSettled(const QString& address) const {
    if (failed_.contains(address))
        return true;
    const QString prefix = address + QLatin1Char('\n');
    const QList<QString> keys = memory_.keys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return key.startsWith(prefix); });
}

void ImageCache::schedulePump() {
    if (!pumpTimer_->isActive())
        pumpTimer_->start();
}

void ImageCache::pump() {
    dropStale();
    startNext();
}

// Cards scrolled past: a picture not painted again while others were painted well after it is
// no longer wanted. Its waiting request goes, its transfer is aborted and its decoding skipped.
// On a still screen the requests of the cards in view were all made by the same paints, so
// every one stays, however slowly the pictures come; a card still in view whose request went
// (a small scroll painted only the cards it brought in) hears so and asks again.
void ImageCache::dropStale() {
    qint64 newest = 0;
    for (const Request& request : std::as_const(requests_))
        newest = std::max(newest, request.wantedAt);
    QStringList givenUpAddresses;
    for (auto request = requests_.begin(); request != requests_.end();) {
        if (newest - request->wantedAt <= wantedForMs) {
            ++request;
            continue;
        }
        *request->dropped = true;
        if (request->reply)
            abortIfUnderWay(*request->reply);
        givenUpAddresses << request->address;
        request = requests_.erase(request);
    }
    for (const QString& address : std::as_const(givenUpAddresses))
        Q_EMIT givenUp(address);
}

void ImageCache::startNext() {
    int underWay = 0;
    for (const Request& request : std::as_const(requests_))
        underWay += request.stage == Stage::Fetching ? 1 : 0;
    while (underWay < fetchesAtOnce) {
        // The most recently painted first: what is on screen now.
        auto next = requests_.end();
        for (auto request = requests_.begin(); request != requests_.end(); ++request) {
            if (request->stage == Stage::Waiting &&
                (next == requests_.end() || request->wantedAt > next->wantedAt))
                next = request;
        }
        if (next == requests_.end())
            return;
        next->stage = Stage::Fetching;
        ++underWay;
        startFetch(next.key());
    }
}

void ImageCache::startFetch(const QString& key) {
    Request& request = requests_[key];
    QNetworkRequest asked{QUrl(request.address)};
    asked.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply* reply = network_->get(asked);
    reply->setParent(this);
    request.reply = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, key, reply, dropped = request.dropped] { fetched(key, reply, dropped); });
}

void ImageCache::fetched(const QString& key, QNetworkReply* reply,
                         const std::shared_ptr<std::atomic<bool>>& dropped) {
    reply->deleteLater();
    if (*dropped)
        return; // no longer wanted: not a failure
    if (reply->error() != QNetworkReply::NoError) {
        fail(key, reply->errorString(), isTransient(*reply));
        return;
    }
    // Another picture arrived, so the network is back: those that failed for want of it may
    // be tried again.
    forgetTransientFailures();
    Request& request = requests_[key];
    request.stage = Stage::Decoding;
    request.reply = nullptr;
    schedulePump();
    auto* decoding = new QFutureWatcher<QImage>(this);
    connect(decoding, &QFutureWatcherBase::finished, this, [this, key, decoding, dropped] {
        decoding->deleteLater();
        decoded(key, decoding->result(), dropped);
    });
    decoding->setFuture(
        QtConcurrent::run(&decoders_, decodeAt, reply->readAll(), request.size, dropped));
}

void ImageCache::decoded(const QString& key, const QImage& image,
                         const std::shared_ptr<std::atomic<bool>>& dropped) {
    if (*dropped)
        return;
    if (image.isNull()) {
        fail(key, QStringLiteral("not a picture"), false);
        return;
    }
    finish(key, image);
}

void ImageCache::finish(const QString& key, const QImage& image) {
    const QString address = requests_.take(key).address;
    memory_.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    trimSoon();
    trimWhenIdle();
    schedulePump();
    Q_EMIT loaded(address);
}

void ImageCache::fail(const QString& key, const QString& reason, bool transient) {
    const QString address = requests_.take(key).address;
    failed_.insert(address, Failure{transient, now_()});
    qCInfo(logImages).noquote() << "The picture" << address << "could not be loaded:" << reason
                                << (transient ? "(tried again later)" : "");
    schedulePump();
    Q_EMIT loaded(address);
}

void ImageCache::forgetTransientFailures() {
    QStringList retried;
    for (auto failure = failed_.begin(); failure != failed_.end();) {
        if (failure->transient) {
            retried << failure.key();
            failure = failed_.erase(failure);
        } else {
            ++failure;
        }
    }
    // Cards showing a placeholder for them paint again and ask anew.
    for (const QString& address : std::as_const(retried))
        Q_EMIT loaded(address);
}

void ImageCache::trimSoon() {
    trimTimer_->start();
}

void ImageCache::trimWhenIdle() {
    if (!idleTimer_->isActive())
        idleTimer_->start(idleTrimDelayMs_);
}

// Every window paints once, at once, asking for the pictures it shows: those stay, so no
// picture on screen ever falls back to its placeholder. The rest are decoded again from the
// disk cache when they come back into view.
void ImageCache::keepOnlyWhatIsShown() {
    shown_.clear();
    collectingShown_ = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible())
            window->repaint();
    }
    collectingShown_ = false;
    const QList<QString> kept = memory_.keys();
    qsizetype dropped = 0;
    for (const QString& key : kept) {
        if (!shown_.contains(key)) {
            memory_.remove(key);
            ++dropped;
        }
    }
    shown_.clear();
    if (dropped > 0)
        returnFreedMemory();
}

} // namespace zelvo
