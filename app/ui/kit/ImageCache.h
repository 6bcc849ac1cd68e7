#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace zelvo {

// The one cache of covers and author photos: answers are kept on disk by a QNetworkDiskCache,
// and each picture is decoded once at the size it is drawn and kept so in a bounded memory
// cache (the file's bytes are not kept in memory).
//
// Pictures are asked for as cards paint. A few are fetched at a time, the most recently painted
// first; those not painted again while others were (cards a fling has passed) are dropped
// before they are fetched, their transfers aborted and their decoding skipped. An address the
// server refuses or that holds no picture stays failed for the rest of the run; one that failed for
// want of a network is tried again once the network is back (the connectivity service says so,
// or another picture arrives) or a while later. After a burst of decoding, freed memory is
// handed back to the system. Once no picture has been painted for a while after pictures
// arrived (a long scroll has ended), the cache keeps only the pictures the windows show: it
// paints the windows once and lets go of every picture that paint did not ask for.
//
// A fetch is a chain of signals on objects the cache owns (its reply, the watcher of its
// decoding), not a suspended task: a cache destroyed mid-fetch deletes them with itself.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static ImageCache& instance();
    ~ImageCache() override;

    // The largest picture kept, in pixels; the memory cache holds at most this many bytes.
    static constexpr QSize largestPicture{448, 448};
    static constexpr qint64 memoryBytes = 48 * 1024 * 1024;

    // The picture decoded to cover `drawnSize` (device pixels) when it is in memory; otherwise
    // asks for it and answers a null image. `loaded` tells when it arrives.
    QImage find(const QString& address, QSize drawnSize = largestPicture);
    bool hasFailed(const QString& address) const { return failed_.contains(address); }
    // Whether the address is in memory at some size, or has failed.
    bool isSettled(const QString& address) const;
    // Pictures asked for and not yet in memory or failed.
    qsizetype pendingCount() const { return requests_.size(); }
    // The milliseconds that order the paints; tests set a clock of their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { now_ = std::move(clock); }
    // How long no picture is painted before the cache keeps only those shown; tests shorten it.
    void setIdleTrimDelay(int milliseconds) { idleTrimDelayMs_ = milliseconds; }
    // Pictures decoded and kept in memory, at any size.
    qsizetype keptCount() const { return memory_.size(); }

Q_SIGNALS:
    void loaded(const QString& address);
    // A picture asked for is no longer fetched, as nothing painted it for a while (its card was
    // scrolled past): whatever still shows it asks for it again when it paints.
    void givenUp(const QString& address);

private:
    friend class AppContext;
    ImageCache();

    enum class Stage { Waiting, Fetching, Decoding };
    struct Request {
        QString address;
        QSize size;
        qint64 wantedAt = 0;
        Stage stage = Stage::Waiting;
        QPointer<QNetworkReply> reply;
        std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
    };
    struct Failure {
        bool transient = false;
        qint64 at = 0;
    };

    void schedulePump();
    void pump();
    void dropStale();
    void startNext();
    void startFetch(const QString& key);
    void fetched(const QString& key, QNetworkReply* reply,
                 const std::shared_ptr<std::atomic<bool>>& dropped);
    void decoded(const QString& key, const QImage& image,
                 const std::shared_ptr<std::atomic<bool>>& dropped);
    void finish(const QString& key, const QImage& image);
    void fail(const QString& key, const QString& reason, bool transient);
    void forgetTransientFailures();
    void trimSoon();
    void trimWhenIdle();
    void keepOnlyWhatIsShown();

    QNetworkAccessManager* network_;
    QThreadPool decoders_;
    QElapsedTimer sinceStart_;
    Clock now_;
    QTimer* pumpTimer_;
    QTimer* trimTimer_;
    QTimer* idleTimer_;
    int idleTrimDelayMs_;
    qint64 lastAskedAt_ = 0;
    // While the windows paint for a trim: the pictures they ask for.
    bool collectingShown_ = false;
    QSet<QString> shown_;
    QCache<QString, QImage> memory_;
    QHash<QString, Request> requests_;
    QHash<QString, Failure> failed_;
};

} // namespace zelvo
