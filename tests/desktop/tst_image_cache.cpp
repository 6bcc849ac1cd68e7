#include "PaintedRegion.h"
#include "ServerFixture.h"
#include "catalogue/BookListModel.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardGrid.h"
#include "kit/CardPainting.h"
#include "kit/ImageCache.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <optional>

using namespace zelvo;
using zelvo::testing::PaintedRegion;
using testing::ServerFixture;

namespace {

const QSize drawnCover{128, 184};

QString coverOf(ServerFixture& fixture, int index) {
    const qint64 id = fixture.server().catalogue().titles().at(index).id;
    return fixture.server().baseUrl() + QStringLiteral("/files/covers/%1.png").arg(id);
}

qsizetype coverRequests(ServerFixture& fixture, const QString& address) {
    return fixture.requestsTo(QUrl(address).path()).size();
}

// A window painting its covers side by side, each from the cache, or magenta while one is
// missing.
class CoverRow : public QWidget {
public:
    explicit CoverRow(QStringList covers) : covers_(std::move(covers)) {
        resize(drawnCover.width() * int(covers_.size()), drawnCover.height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int index = 0; index < covers_.size(); ++index) {
            const QRect place(QPoint(index * drawnCover.width(), 0), drawnCover);
            const QImage cover = ImageCache::instance().find(covers_[index], drawnCover);
            if (cover.isNull())
                painter.fillRect(place, Qt::magenta);
            else
                painter.drawImage(place, cover);
        }
    }

private:
    QStringList covers_;
};

} // namespace

class ImageCacheTest : public QObject {
    Q_OBJECT

private slots:
    void coverIsDecodedAtTheSizeItIsDrawn();
    void coverFailedForWantOfANetworkComesOnceItIsBack();
    void refusedCoverStaysAPlaceholder();
    void coversScrolledPastAreNotFetched();
    void aCacheGoingMidFetchEndsItsFetches();
    void onlyShownCoversStayOnceNothingPaints();
    void anArrivingCoverRepaintsOnlyTheCardsShowingIt();
};

void ImageCacheTest::coverIsDecodedAtTheSizeItIsDrawn() {
    ServerFixture fixture(10);
    ImageCache& cache = ImageCache::instance();
    const QString address = coverOf(fixture, 0);
    QVERIFY(cache.find(address, drawnCover).isNull());
    QTRY_VERIFY(!cache.find(address, drawnCover).isNull());
    const QImage cover = cache.find(address, drawnCover);
    // Covering the drawn size exactly on one side, at least on the other.
    QVERIFY(cover.width() >= drawnCover.width() && cover.height() >= drawnCover.height());
    QVERIFY(cover.width() == drawnCover.width() || cover.height() == drawnCover.height());
    QCOMPARE(cache.pendingCount(), 0);
}

void ImageCacheTest::coverFailedForWantOfANetworkComesOnceItIsBack() {
    ServerFixture fixture(10);
    ImageCache& cache = ImageCache::instance();
    const QString address = coverOf(fixture, 1);
    fixture.server().addFault(
        testing::fault(QStringLiteral("/files/covers"), devserver::FaultKind::Status, 503, 1));
    QSignalSpy loaded(&cache, &ImageCache::loaded);
    QVERIFY(cache.find(address, drawnCover).isNull());
    QTRY_VERIFY(cache.hasFailed(address));
    // Painting again does not retry in a loop...
    QVERIFY(cache.find(address, drawnCover).isNull());
    QCOMPARE(coverRequests(fixture, address), 1);
    // ...but the network coming back does: the cards are told to paint again.
    loaded.clear();
    fixture.platform().connectivity->setConnected(false);
    fixture.platform().connectivity->setConnected(true);
    QVERIFY(loaded.contains(QVariantList{address}));
    QVERIFY(!cache.hasFailed(address));
    QVERIFY(cache.find(address, drawnCover).isNull());
    QTRY_VERIFY(!cache.find(address, drawnCover).isNull());
}

void ImageCacheTest::refusedCoverStaysAPlaceholder() {
    ServerFixture fixture(10);
    ImageCache& cache = ImageCache::instance();
    const QString missing =
        fixture.server().baseUrl() + QStringLiteral("/files/covers/no-such-title.png");
    QVERIFY(cache.find(missing, drawnCover).isNull());
    QTRY_VERIFY(cache.hasFailed(missing));
    fixture.platform().connectivity->setConnected(false);
    fixture.platform().connectivity->setConnected(true);
    QVERIFY(cache.hasFailed(missing));
    QVERIFY(cache.find(missing, drawnCover).isNull());
    QCOMPARE(coverRequests(fixture, missing), 1);
}

void ImageCacheTest::coversScrolledPastAreNotFetched() {
    ServerFixture fixture(30);
    ImageCache& cache = ImageCache::instance();
    qint64 now = 0;
    cache.setClock([&now] { return now; });
    // A fling paints twenty cards, then the grid comes to rest on four others a second later.
    QStringList passed;
    for (int index = 0; index < 20; ++index) {
        passed << coverOf(fixture, index);
        QVERIFY(cache.find(passed.last(), drawnCover).isNull());
    }
    QCoreApplication::processEvents(); // the first few fetches start
    now = 1000;
    QSignalSpy givenUp(&cache, &ImageCache::givenUp);
    QStringList shown;
    for (int index = 20; index < 24; ++index) {
        shown << coverOf(fixture, index);
        QVERIFY(cache.find(shown.last(), drawnCover).isNull());
    }
    QTRY_VERIFY(std::all_of(shown.begin(), shown.end(), [&](const QString& address) {
        return !cache.find(address, drawnCover).isNull();
    }));
    // Those passed are announced as given up, so a card still showing one would ask again.
    QVERIFY2(givenUp.count() >= 16, qPrintable(QString::number(givenUp.count())));
    for (const QList<QVariant>& announced : std::as_const(givenUp))
        QVERIFY(passed.contains(announced.at(0).toString()));
    QTRY_COMPARE(cache.pendingCount(), 0);
    // At most the few fetched at once before the grid came to rest reached the server; none of
    // the cards passed counts as failed, so scrolling back shows them.
    qsizetype passedRequests = 0;
    for (const QString& address : passed) {
        passedRequests += coverRequests(fixture, address);
        QVERIFY(!cache.hasFailed(address));
    }
    QVERIFY2(passedRequests <= 4, qPrintable(QString::number(passedRequests)));
    QVERIFY(cache.find(passed.first(), drawnCover).isNull());
    QTRY_VERIFY(!cache.find(passed.first(), drawnCover).isNull());
}

// The application object goes while a cover is on its way (at exit, say): the fetch ends with
// the cache, its reply deleted at once, and the event loop turning later resumes nothing.
void ImageCacheTest::aCacheGoingMidFetchEndsItsFetches() {
    std::optional<ServerFixture> fixture(std::in_place, 10);
    auto slow = testing::fault(QStringLiteral("/files/covers"), devserver::FaultKind::Slow, 200);
    slow.delayMs = 30000;
    QVERIFY(fixture->server().addFault(slow));
    ImageCache& cache = ImageCache::instance();
    const QString address = coverOf(*fixture, 2);
    QVERIFY(cache.find(address, drawnCover).isNull());
    QTRY_COMPARE(coverRequests(*fixture, address), 1);
    const QList<QNetworkReply*> replies = cache.findChildren<QNetworkReply*>();
    QCOMPARE(replies.size(), 1);
    const QPointer<QNetworkReply> reply(replies.first());

    fixture.reset();
    QVERIFY(reply.isNull());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A scroll has passed many covers and come to rest: once no picture has been painted for a
// while, only the covers a window shows stay decoded. Those never fall back to their
// placeholder nor are fetched again; the others are decoded again when painted again.
void ImageCacheTest::onlyShownCoversStayOnceNothingPaints() {
    ServerFixture fixture(12);
    ImageCache& cache = ImageCache::instance();
    cache.setIdleTrimDelay(1000);
    QStringList passed;
    for (int index = 0; index < 8; ++index)
        passed << coverOf(fixture, index);
    const QStringList resting{coverOf(fixture, 8), coverOf(fixture, 9)};
    CoverRow shown(resting);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    // Painting goes on until every cover is in: nothing is let go meanwhile.
    QTRY_VERIFY(std::all_of(passed.begin(), passed.end(), [&](const QString& address) {
        shown.repaint();
        return !cache.find(address, drawnCover).isNull() &&
               !cache.find(resting[0], drawnCover).isNull() &&
               !cache.find(resting[1], drawnCover).isNull();
    }));
    QCOMPARE(cache.keptCount(), 10);
    const QImage before = shown.grab().toImage();

    QTRY_COMPARE_WITH_TIMEOUT(cache.keptCount(), 2, 10000);
    QCOMPARE(shown.grab().toImage(), before);
    QCOMPARE(cache.pendingCount(), 0);
    for (const QString& address : resting)
        QCOMPARE(coverRequests(fixture, address), 1);
    QVERIFY(cache.find(passed.first(), drawnCover).isNull());
    QTRY_VERIFY(!cache.find(passed.first(), drawnCover).isNull());
}

// A grid of book cards on screen shows each cover once it arrives, and an arriving cover repaints
// the cards that show it, not the whole grid.
void ImageCacheTest::anArrivingCoverRepaintsOnlyTheCardsShowingIt() {
    ServerFixture fixture(12);
    auto titles = std::make_shared<QList<Items>>();
    for (int index = 0; index < 8; ++index) {
        Items title;
        title.id = 900 + index;
        title.title = QStringLiteral("Китоб %1").arg(index);
        title.author = QStringLiteral("Муаллиф");
        title.mtype = QStringLiteral("book");
        // The last card shows the same cover as the first.
        title.image = coverOf(fixture, index % 7);
        titles->append(title);
    }
    BookListModel model;
    model.show(titles, {0, 1, 2, 3, 4, 5, 6, 7});
    BookCardDelegate delegate(CardStyle::current(), true);
    // The grid lies on a page of a plain colour, as in the window.
    QWidget page;
    page.setAutoFillBackground(true);
    page.resize(1280, 800);
    CardGrid grid(delegate.cellHeight(), &page);
    grid.setModel(&model);
    grid.setItemDelegate(&delegate);
    grid.setPictureRole(BookListModel::coverRole);
    grid.resize(page.size());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(std::all_of(titles->begin(), titles->end(), [](const Items& title) {
        return ImageCache::instance().isSettled(*title.image);
    }));
    QCoreApplication::processEvents();
    // What is on screen is what a full paint of the grid draws: every card shows its cover.
    const QImage onScreen = page.screen()->grabWindow(page.winId()).toImage();
    QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
             page.grab().toImage().convertToFormat(QImage::Format_RGB32));

    // A cover that arrives, or that was given up and is to be asked for again.
    const QRegion cardsShowingIt =
        QRegion(grid.visualRect(model.index(0))) + grid.visualRect(model.index(7));
    for (const auto signal : {&ImageCache::loaded, &ImageCache::givenUp}) {
        PaintedRegion paints;
        grid.viewport()->installEventFilter(&paints);
        Q_EMIT(ImageCache::instance().*signal)(*titles->at(0).image);
        QCoreApplication::processEvents();
        QCOMPARE(paints.painted, cardsShowingIt);
    }
}

QTEST_MAIN(ImageCacheTest)
#include "tst_image_cache.moc"
