#include "../downloads/DownloadFixture.h"
#include "DrainLibrary.h"
#include "desktop/BookPreview.h"
#include "downloads/DownloadHelper.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/ChangeNotifier.h"
#include "library/DbSingleton.h"
#include "records/Contents.h"
#include "settings/Preferences.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;

// The details dialog driving the real book download manager against the local publisher server.
class TestBookPreviewDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloadButtonFetchesTheBookThenOffersReadAndRemove() {
        DownloadFixture fixture;
        await(Preferences::instance().init());
        Items book = fixture.book();
        book.purchased = 1;
        BooksDao* dao = await(DbSingleton::instance().getDb());
        await(dao->insertList({book}));
        Contents content;
        content.id = book.id;
        content.title = book.title;
        content.mtype = book.mtype;
        content.lang = book.lang;
        await(dao->insertListContents({content}));

        QWidget window;
        window.resize(1200, 800);
        BookPreview* preview = showBookBottomSheet(&window, book);
        QSignalSpy shown(preview, &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000)); // generous: the sanitizer build on a busy machine is slow
        QCOMPARE(preview->mainButton()->text(), qtTrId("btsheet.download"));
        QVERIFY(!preview->removeButton()->isVisibleTo(preview));

        // Progress ticks of other titles read nothing from the library; a change of it does.
        for (int tick = 0; tick < 20; ++tick)
            DownloadHelper::instance().progressNotifier().notify();
        QCoreApplication::processEvents();
        QVERIFY(!DbSingleton::instance().database()->hasOperationsUnderWay());
        DbSingleton::instance().changes().notify();
        QVERIFY(shown.wait(20000));

        preview->mainButton()->click();
        const QString path = fixture.bookPath(book);
        const bool offered = waitUntil([&] {
            return QFile::exists(path) && preview->mainButton()->text() == qtTrId("btsheet.read") &&
                   preview->removeButton()->isVisibleTo(preview);
        });
        QVERIFY2(offered, qPrintable(QStringLiteral("file %1, label %2")
                                         .arg(QFile::exists(path))
                                         .arg(preview->mainButton()->text())));
        QCOMPARE(QFile(path).size(), QFile(fixture.server().bookFile(*book.id)).size());
        drainLibrary();
    }
};

QTEST_MAIN(TestBookPreviewDownload)
#include "tst_book_preview_download.moc"
