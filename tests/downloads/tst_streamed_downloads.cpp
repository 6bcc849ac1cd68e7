#include "AwaitTask.h"
#include "Firehose.h"
#include "PeakMemory.h"
#include "base/AppContext.h"
#include "network/HttpClient.h"
#include "network/TransportError.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

constexpr qint64 megabyte = 1024 * 1024;

} // namespace

class TestStreamedDownloads : public QObject {
    Q_OBJECT

private slots:
    void aBusyScreenDoesNotPileTheFileUpInMemory();
    void aLargeErrorPageEndsTheDownload();
};

void TestStreamedDownloads::aBusyScreenDoesNotPileTheFileUpInMemory() {
    constexpr qint64 fileBytes = 96 * megabyte;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.db"));
    Firehose server(200, fileBytes);
    AppContext context;
    HttpClient client;
    // The screen is busy when the first bytes arrive; the server sends on until the connection
    // takes no more, or until the whole file has gone out.
    bool held = false;
    const auto holdOnce = [&held, &server](qint64, qint64) {
        if (!std::exchange(held, true) && !server.waitUntilHeldUpOrSent(60000))
            qWarning("the server neither stalled nor finished");
    };
    if (!PeakMemory::resetPeak())
        QSKIP("the peak memory figure cannot be lowered here");
    const qint64 before = PeakMemory::resident();

    await(client.download(server.url(), path, holdOnce));

    QCOMPARE(QFileInfo(path).size(), fileBytes);
    const qint64 growth = PeakMemory::peak() - before;
    // Held whole, the file alone would add 96 MiB; streamed, about the read-ahead window and
    // the buffers of the two sockets remain.
    QVERIFY2(growth < 48 * megabyte, qPrintable(QStringLiteral("memory grew by %1 MiB while the "
                                                               "screen was busy")
                                                    .arg(growth / megabyte)));
}

void TestStreamedDownloads::aLargeErrorPageEndsTheDownload() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.db"));
    Firehose server(404, 8 * megabyte);
    AppContext context;
    HttpClient client;

    try {
        await(client.download(server.url(), path), std::chrono::seconds(30));
        QFAIL("an error page became the book");
    } catch (const TransportError& error) {
        QCOMPARE(error.kind(), TransportError::Kind::ErrorAnswer);
    } catch (const AwaitTimeout&) {
        QFAIL("the download never ended");
    }
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestStreamedDownloads)
#include "tst_streamed_downloads.moc"
