#include "GrabWhenSettled.h"
#include "PlayerWindow.h"
#include "catalogue/BookListModel.h"
#include "catalogue/ListPage.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "kit/CardGrid.h"
#include "kit/OverlayDialog.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/BottomAudioWidgetMacos.h"
#include "player/ChapterListModel.h"
#include "player/LeftPagePlayer.h"
#include "player/RightPagePlayer.h"
#include "shell/EngineView.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using namespace zelvo::testing;

// The player page with a long title, its two popups and the mini player over a list page, in
// both looks and two languages. With ZELVO_SCREENSHOT_DIR set, each is saved there as a PNG.
class TestPlayerScreenshots : public QObject {
    Q_OBJECT

    QString tag_;

    void save(EngineView& engine, const QString& name, bool dark) {
        const QImage shot = grabWhenSettled(&engine);
        QVERIFY2(!shot.isNull(), qPrintable(name));
        // The page's own background follows the look.
        const int lightness = QColor(shot.pixel(shot.width() - 30, shot.height() - 6)).lightness();
        QVERIFY2(dark ? lightness < 110 : lightness > 180,
                 qPrintable(QStringLiteral("%1: lightness %2").arg(name).arg(lightness)));
        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(
            shot.save(QDir(folder).filePath(QStringLiteral("player-%1-%2.png").arg(name, tag_))));
    }

private Q_SLOTS:
    void everyPlayerViewInBothLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        for (const bool dark : {false, true}) {
            for (const char* locale : {"de_DE", "uz_UZ", "ru_RU"})
                QTest::addRow("%s-%s", dark ? "dark" : "light", locale)
                    << dark << QString::fromLatin1(locale);
        }
    }
    void everyPlayerViewInBothLooks() {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        tag_ = QString::fromLatin1(QTest::currentDataTag());
        PlayerWindow window(-1, dark, locale);
        window.record.title = QStringLiteral("Ўткан кунлар: тарихий роман, биринчи китоб, "
                                             "ўзбек адабиётининг мумтоз асари");
        window.putOnDisk(0);
        window.putOnDisk(1);
        window.setMirrorRate(3, 3000);
        AudioPlayerPageDesktop* page = window.openPage();
        QVERIFY(page);
        window.playAndWait(1);
        window.audio().advanceTo(std::chrono::seconds(23));
        page->chapterTapped(3); // a download under way, with some of it come
        ChapterListModel* rows = page->left()->chapters();
        QTRY_VERIFY_WITH_TIMEOUT(rows->tagAt(3).endsWith(QLatin1Char('%')) &&
                                     rows->tagAt(3) != QStringLiteral("0.0%"),
                                 20000);
        save(window.engine(), QStringLiteral("page"), dark);

        page->right()->speedButton()->click();
        save(window.engine(), QStringLiteral("speed"), dark);
        OverlayDialog::openOver(page).first()->dismiss();
        page->right()->timerButton()->click();
        save(window.engine(), QStringLiteral("timer"), dark);
        OverlayDialog::openOver(page).first()->dismiss();

        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!window.shownPage());
        window.showAudiobooksPage();
        auto* list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        QTRY_VERIFY(list && list->hasAnswer());
        auto* band = list->findChild<BottomAudioWidgetMacos*>();
        QTRY_VERIFY(band->isVisible());
        // Signed out, nothing is bought: the answer is empty and the page shows its empty grid
        // (only the shop has a text for an empty answer), not a loading text left behind. The
        // band's bar lies below the page's card, not over it.
        QVERIFY(list->model()->answerIsEmpty());
        QVERIFY(list->grid()->isVisible());
        const auto* card = list->findChild<QWidget*>(QStringLiteral("styledCard"));
        QVERIFY(card && card->isVisible());
        const auto* bar = band->findChild<QWidget*>(QStringLiteral("miniPlayerBar"));
        QVERIFY(card->mapTo(list, card->rect().bottomLeft()).y() < bar->mapTo(list, QPoint()).y());
        save(window.engine(), QStringLiteral("mini"), dark);
        page = nullptr;
        window.service.clear(-1);
    }
};

QTEST_MAIN(TestPlayerScreenshots)
#include "tst_player_screenshots.moc"
