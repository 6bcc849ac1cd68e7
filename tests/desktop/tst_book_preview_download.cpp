#include "../downloads/DownloadFixture.h"
#include "CountingSqlDatabase.h"
#include "DrainLibrary.h"
#include "ServerRecords.h"
#include "SqliteDatabasePlugin.h"
#include "base/ErrorReporter.h"
#include "catalogue/BookPreview.h"
#include "desktop/DesktopFeatureScreens.h"
#include "downloads/DownloadHelper.h"
#include "downloads/PathHelper.h"
#include "kit/NavigationStack.h"
#include "library/AppDatabase.h"
#include "library/BooksDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "platform/SqlError.h"
#include "reader/ReaderPageDesktop.h"
#include "records/Contents.h"
#include "settings/Preferences.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// The details dialog driving the real book download manager against the local publisher server.
class TestBookPreviewDownload : public QObject {
    Q_OBJECT
    // Where the dialog would open the reader.
    NavigationStack windowStack_;

private Q_SLOTS:
    // Read then opens the reader on the navigation stack the dialog was handed: the window it
    // shows over has no root view and no stack of its own.
    void downloadButtonFetchesTheBookThenOffersReadAndRemove() {
        DownloadFixture fixture;
        FeatureScreens::provide(std::make_unique<DesktopFeatureScreens>());
        await(Preferences::instance().init());
        Items book = fixture.book();
        book.purchased = 1;
        storeInLibrary(book);

        NavigationStack windowStack;
        windowStack.setRoot(new QWidget(&windowStack));
        QWidget window;
        window.resize(1200, 800);
        BookPreview* preview = showBookBottomSheet(&window, windowStack, book);
        QSignalSpy shown(preview, &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000)); // generous: the sanitizer build on a busy machine is slow
        QCOMPARE(preview->mainButton()->text(), qtTrId("btsheet.download"));
        QCOMPARE(accessibleName(preview->mainButton()), qtTrId("btsheet.download"));
        QVERIFY(!preview->removeButton()->isVisibleTo(preview));
        // Dimmed behind, as the other dialogs are, so it never stands unbacked over the menu.
        QVERIFY(QColor(window.grab().toImage().pixel(5, 5)).lightness() < 150);

        // Progress ticks of other titles read nothing from the library; a change of it does.
        for (int tick = 0; tick < 20; ++tick)
            Q_EMIT DownloadHelper::instance().progressChanged();
        QCoreApplication::processEvents();
        QVERIFY(!DbSingleton::instance().database()->hasOperationsUnderWay());
        DbSingleton::instance().tableChanges().publish({QStringLiteral("BookConfig")});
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
        // A screen reader hears what the button now says, not what it said first.
        QCOMPARE(accessibleName(preview->mainButton()), qtTrId("btsheet.read"));

        preview->mainButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReaderPageDesktop*>(windowStack.top()), 20000);
        QVERIFY(window.findChildren<ReaderPageDesktop*>().isEmpty());
        windowStack.pop();
        drainLibrary();
    }

    // Read on a book already on disk opens it even when the mark of its opening cannot be
    // stored (a full disk), and says that the mark was not stored.
    void readOpensTheBookWhenItsMarkCannotBeStored() {
        DownloadFixture fixture;
        fixture.platform.restart();
        FeatureScreens::provide(std::make_unique<DesktopFeatureScreens>());
        auto refusing = std::make_unique<CountingSqlDatabase>(fixture.platform.databasesFolder());
        CountingSqlDatabase* sql = refusing.get();
        fixture.platform.registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(refusing));
        await(PathHelper::init());
        await(DbSingleton::instance().init());
        await(Preferences::instance().init());
        Items book = fixture.book();
        book.purchased = 1;
        storeInLibrary(book);

        NavigationStack windowStack;
        windowStack.setRoot(new QWidget(&windowStack));
        QWidget window;
        window.resize(1200, 800);
        BookPreview* preview = showBookBottomSheet(&window, windowStack, book);
        QTRY_COMPARE_WITH_TIMEOUT(preview->mainButton()->text(), qtTrId("btsheet.download"), 20000);
        preview->mainButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(preview->mainButton()->text(), qtTrId("btsheet.read"), 20000);

        // The disk is full from now on.
        sql->refused = QStringLiteral("INTO `BookConfig`");
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);
        preview->mainButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReaderPageDesktop*>(windowStack.top()), 20000);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("toast.opened_not_stored"));
        windowStack.pop();
        drainLibrary();
    }

    // A slow download ticks its progress many times; the open dialog re-reads the title (a joined
    // query and a check of the book's file, then `actionsShown`) only when the download starts
    // and when its end is stored, never per tick.
    void progressTicksDoNotReReadTheTitle() {
        DownloadFixture fixture;
        // A library whose statements are counted, over the same folders.
        fixture.platform.restart();
        FeatureScreens::provide(std::make_unique<DesktopFeatureScreens>());
        auto counting = std::make_unique<CountingSqlDatabase>(fixture.platform.databasesFolder());
        CountingSqlDatabase* sql = counting.get();
        fixture.platform.registry().registerPlugin(
            QString::fromLatin1(platform::SqlDatabasePlugin::pluginName), std::move(counting));
        await(PathHelper::init());
        await(DbSingleton::instance().init());
        await(Preferences::instance().init());
        Items book = fixture.book();
        book.purchased = 1;
        storeInLibrary(book);
        devserver::MirrorFault slow;
        slow.bytesPerSecond = 20000;
        fixture.server().setMirrorFaultFor(QStringLiteral("%1.db").arg(*book.id), slow);

        QWidget window;
        window.resize(1200, 800);
        BookPreview* preview = showBookBottomSheet(&window, windowStack_, book);
        QSignalSpy shown(preview, &BookPreview::actionsShown);
        QVERIFY(shown.wait(20000));
        QSignalSpy ticks(&DownloadHelper::instance(), &DownloadHelper::progressChanged);
        const QString titleQuery = QStringLiteral("WHERE items.id = ?1");
        const auto readsOfTheTitle = [&] {
            return std::count_if(sql->statements.cbegin(), sql->statements.cend(),
                                 [&](const QString& text) { return text.contains(titleQuery); });
        };
        const auto readsBefore = readsOfTheTitle();
        shown.clear();

        preview->mainButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(preview->mainButton()->text() == qtTrId("btsheet.read") &&
                                     preview->removeButton()->isVisibleTo(preview),
                                 30000);
        QVERIFY2(ticks.size() >= 20, qPrintable(QString::number(ticks.size())));
        // Start, end and the writes that store the download (a few re-reads each); a re-read
        // per tick would be at least one for each of the 20 ticks.
        QVERIFY2(shown.size() <= 6, qPrintable(QString::number(shown.size())));
        QVERIFY2(readsOfTheTitle() - readsBefore <= 6,
                 qPrintable(QString::number(readsOfTheTitle() - readsBefore)));
        drainLibrary();
    }
};

QTEST_MAIN(TestBookPreviewDownload)
#include "tst_book_preview_download.moc"
