/*
 * Tests the player page's chapter list on three levels: ChapterListModel on its own (roles, the
 * current-row mark, download states and relabelling on a language change), a lone LeftPagePlayer
 * built by panel() for keyboard, mouse and accessibility taps and for size with thousands of rows,
 * and a whole PlayerWindow for the mini player's layout and the list's colours in the light and
 * dark looks. Download states come from the real AudioDownloadHelper fed by the local server
 * through PlayerFixture. Taps are not acted on here; the panel's chapterTapped action only records
 * each tapped position so tests can compare the sequence.
 */
#include "GrabWhenSettled.h"
#include "PlayerFixture.h"
#include "PlayerWindow.h"
#include "base/StartDetached.h"
#include "catalogue/ListPage.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioDownloadModel.h"
#include "kit/AudioProgressBar.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/BottomAudioWidgetMacos.h"
#include "player/ChapterDownloads.h"
#include "player/ChapterListModel.h"
#include "player/ChapterListView.h"
#include "player/ChapterRowDelegate.h"
#include "player/DownloadAllButton.h"
#include "player/ElidedButton.h"
#include "player/ElidedLabel.h"
#include "player/LeftPagePlayer.h"
#include "player/PlayerLogging.h"
#include "player/RightPagePlayer.h"
#include "settings/Localization.h"
#include "shell/EngineView.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace zelvo;
using namespace zelvo::testing;

namespace {

// Chapters are numbered from 1 and given ids from 100001 upward, so count 5 gives ids 100001 to
// 100005 and titles starting "1-боб." to "5-боб."; every chapter has the same 1,500,000-byte size.
QList<AudioItem> numberedChapters(int count, const QString& titleText) {
    QList<AudioItem> chapters;
    chapters.reserve(count);
    for (int number = 1; number <= count; ++number) {
        AudioItem chapter;
        chapter.id = 100000 + number;
        chapter.title = QStringLiteral("%1-боб. %2").arg(number).arg(titleText);
        chapter.fileSize = 1'500'000;
        chapter.tasixUrl = QStringLiteral("http://127.0.0.1:1/audio/%1.mp3").arg(number);
        chapters.append(chapter);
    }
    return chapters;
}

// The darkest or lightest lightness of the pixels in an area of a picture.
int lightnessIn(const QImage& image, const QRect& area, bool lightest) {
    // The start value sits at the far end of the 0–255 range so the first pixel always replaces
    // it. QRect's right and bottom are inclusive, so every pixel of the area is read. Example:
    // pixels of lightness 30 and 220 give 220 when lightest is true and 30 when it is false.
    int found = lightest ? 0 : 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            found = lightest ? qMax(found, lightness) : qMin(found, lightness);
        }
    }
    return found;
}

} // namespace

// The chapter list of the player page: its model's rows and roles and the painted view, over
// the local server and the real download manager.
class TestChapterList : public QObject {
    Q_OBJECT

    struct Panel {
        // Positions handed to chapterTapped, in the order the taps arrived.
        QList<qsizetype> taps;
        std::unique_ptr<LeftPagePlayer> left;
    };

    // The Panel lives on the heap so the raw pointer captured by the tap action stays valid after
    // the unique_ptr is moved out to the caller.
    static std::unique_ptr<Panel> panel(const QList<AudioItem>& chapters,
                                        std::optional<qint64> current = std::nullopt) {
        auto made = std::make_unique<Panel>();
        LeftPagePlayer::Actions actions;
        Panel* shown = made.get();
        actions.chapterTapped = [shown](qsizetype position) { shown->taps.append(position); };
        made->left = std::make_unique<LeftPagePlayer>(7, false, std::move(actions));
        made->left->resize(360, 700);
        made->left->showChapters(chapters, current);
        made->left->show();
        made->left->activateWindow();
        // Keyboard tests need the panel active to receive key events; a failed activation only
        // warns, leaving the later checks to fail if it mattered.
        if (!QTest::qWaitForWindowActive(made->left.get()))
            qWarning("the chapter panel did not become the active window");
        return made;
    }

private Q_SLOTS:
    // With a German interface a Cyrillic Uzbek title is shown in Latin script, unless the book is
    // marked Russian; with Uzbek or Russian interfaces the title shows as written.
    void titlesFollowTheInterfaceScript_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        const QString uzbek = QStringLiteral("2-боб. Саргузашт");
        const QString russian = QStringLiteral("Глава 2. Приключение");
        QTest::newRow("latin") << "de" << false << uzbek << QStringLiteral("2-bob. Sarguzasht");
        QTest::newRow("latin, russian book") << "de" << true << russian << russian;
        QTest::newRow("cyrillic") << "uz" << false << uzbek << uzbek;
        QTest::newRow("russian") << "ru" << false << uzbek << uzbek;
    }
    void titlesFollowTheInterfaceScript() {
        QFETCH(QString, language);
        QFETCH(bool, russian);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        PlayerFixture fixture;
        // The locale is set before the model exists, so the first reading of each role already
        // follows it.
        Localization::instance().setLocale({language, language.toUpper()});
        ChapterListModel model(russian);
        QList<AudioItem> chapters = numberedChapters(2, QString());
        chapters[1].title = title;
        model.setChapters(chapters, std::nullopt);
        const QModelIndex row = model.index(1);
        // Display text, tooltip and accessible text must agree for the same row.
        for (const int role :
             {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            QCOMPARE(row.data(role).toString(), shown);

        // A change of language relabels every row.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        Localization::instance().setLocale({QStringLiteral("uz"), QStringLiteral("UZ")});
        // One dataChanged signal covering rows 0 to 1, rather than one per row.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        // With the Uzbek interface the stored Cyrillic title shows again.
        QCOMPARE(row.data().toString(), title);
    }

    void theCurrentMarkMovesRowByRow() {
        PlayerFixture fixture;
        ChapterListModel model(false);
        const QList<AudioItem> chapters = numberedChapters(5, QStringLiteral("Бошланиш"));
        // The current chapter is named by id, not by row; the model finds its row.
        model.setChapters(chapters, chapters.at(0).id);
        QCOMPARE(model.currentRow(), 0);
        QVERIFY(model.index(0).data(ChapterListModel::currentRole).toBool());
        QVERIFY(model.index(0)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .contains(qtTrId("player.current_chapter")));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setCurrent(chapters.at(3).id);
        // Moving the mark touches only the row it leaves and the row it reaches, in that order.
        QCOMPARE(changed.size(), 2); // the row left and the row reached, nothing else
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 3);
        QVERIFY(!model.isCurrent(0));
        QVERIFY(model.isCurrent(3));

        // A current chapter outside the rows shown (a narrowed list) marks none.
        model.setCurrent(999);
        QCOMPARE(model.currentRow(), std::nullopt);
        QVERIFY(!model.index(3).data(ChapterListModel::currentRole).toBool());
    }

    void rowsTellTheirDownloadAndFollowIt() {
        PlayerFixture fixture(3);
        fixture.putOnDisk(0);
        // Chapter 2 is served at 2000 bytes per second so its download stays under way long enough
        // for the percentage to be seen.
        fixture.setMirrorRate(2, 2000);
        ChapterListModel model(false);
        model.setChapters(fixture.chapters(), std::nullopt);
        using Download = ChapterListModel::Download;
        QCOMPARE(model.downloadAt(0), Download::onDisk);
        // A chapter already on disk shows no tag and has an empty accessible description.
        QVERIFY(model.tagAt(0).isEmpty());
        QVERIFY(model.index(0).data(Qt::AccessibleDescriptionRole).toString().isEmpty());
        QCOMPARE(model.downloadAt(2), Download::missing);
        // A missing chapter's tag is its size ending in "B", and its description joins that size
        // with the download action.
        const QString size = model.tagAt(2);
        QVERIFY(size.endsWith(QLatin1Char('B')));
        QCOMPARE(model.index(2).data(Qt::AccessibleDescriptionRole).toString(),
                 size + QStringLiteral(", ") + qtTrId("player.download_chapter"));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const AudioItem slow = fixture.chapters().at(2);
        // The download is started detached, with the player log category and a label for any
        // failure it logs.
        startDetached(requestChapterDownload(slow), {logPlayer(), QStringLiteral("download")});
        QTRY_COMPARE(model.downloadAt(2), Download::underWay);
        // Polled until a percentage past zero shows, proving progress reaches the row and not only
        // the start.
        QTRY_VERIFY(model.tagAt(2).endsWith(QLatin1Char('%')) &&
                    model.tagAt(2) != QStringLiteral("0.0%"));
        QVERIFY(!changed.isEmpty());
        // Every change signal so far names row 2 alone: a download refreshes only its own row.
        for (const QList<QVariant>& change : changed)
            QCOMPARE(change.at(0).toModelIndex().row(), 2);
        QVERIFY(model.index(2)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .endsWith(qtTrId("player.cancel_download")));

        // A second request for a chapter that is downloading cancels it, so the row returns to
        // missing and its tag to the size shown before.
        startDetached(requestChapterDownload(slow), {logPlayer(), QStringLiteral("cancel")});
        QTRY_COMPARE(model.downloadAt(2), Download::missing);
        QCOMPARE(model.tagAt(2), size);
    }

    void thousandsOfChaptersMakeNoObjectPerRow() {
        PlayerFixture fixture;
        AudioDownloadHelper& downloads = AudioDownloadHelper::instance();
        // Download state objects kept under the helper are counted before and after; the same
        // count afterwards means the 5000 rows created none.
        const qsizetype statesBefore = downloads.findChildren<AudioDownloadModel*>().size();
        const QList<AudioItem> chapters = numberedChapters(5000, QStringLiteral("Саргузашт"));
        auto shown = panel(chapters, chapters.at(4999).id);
        // Grabbing forces a paint, so the widget count below is taken after the list has drawn
        // itself.
        QVERIFY(!shown->left->grab().isNull());
        QCOMPARE(shown->left->chapters()->rowCount(), 5000);
        QCOMPARE(shown->left->chapters()->currentRow(), 4999);
        // The search field, the back button, the download-all control and the list, with
        // their parts: a few dozen widgets, however long the list.
        QVERIFY2(shown->left->findChildren<QWidget*>().size() < 40,
                 qPrintable(QString::number(shown->left->findChildren<QWidget*>().size())));
        QCOMPARE(downloads.findChildren<AudioDownloadModel*>().size(), statesBefore);
    }

    void aClickOrTheKeyboardTapsARow() {
        PlayerFixture fixture;
        auto shown = panel(numberedChapters(6, QStringLiteral("Йўл")));
        ChapterListView* list = shown->left->chapterList();
        // Tab goes from the back button to the download-all control, then into the list.
        shown->left->backButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shown->left->backButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), shown->left->downloadAll());
        QTest::keyClick(shown->left->downloadAll(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        // Entering the list by keyboard puts the current index on the first row when no chapter is
        // current.
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        // Down moves to row 1 and Return taps it; Down moves to row 2, then Space and keypad Enter
        // each tap it, giving 1, 2, 2.
        QCOMPARE(shown->taps, (QList<qsizetype>{1, 2, 2}));

        shown->taps.clear();
        // The click lands in the middle of row 4's rectangle, in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(4).center());
        QCOMPARE(shown->taps, QList<qsizetype>{4});

        // A screen reader's action on a row taps it, and leaves nothing selected.
        shown->taps.clear();
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list);
        // Accessible children follow row order, so child 4 is the fifth chapter.
        QAccessibleInterface* fifth = rows->child(4);
        QVERIFY(fifth && fifth->actionInterface());
        QCOMPARE(fifth->text(QAccessible::Name), shown->left->chapters()->titleAt(4));
        fifth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(shown->taps, QList<qsizetype>{4});
        // The toggle action taps the row but must not leave it selected.
        QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    }

    void keyboardFocusLandsOnTheCurrentChapter() {
        PlayerFixture fixture;
        const QList<AudioItem> chapters = numberedChapters(300, QStringLiteral("Йўл"));
        auto shown = panel(chapters, chapters.at(250).id);
        ChapterListView* list = shown->left->chapterList();
        // A tab-reason focus on a list whose current chapter is row 250 puts the current index
        // there and scrolls the row fully into the viewport.
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentIndex().row(), 250);
        QVERIFY(list->viewport()->rect().contains(list->rowRect(250)));
    }

    void longTitlesAreElidedWithTheWholeTitleInTooltipAndName() {
        PlayerFixture fixture;
        const QString words = QStringLiteral("Биринчи қисм: узоқ йўл, тоғлар ва дарёлар ортида "
                                             "қолган қишлоқ ҳақида ҳикоя");
        auto shown = panel(numberedChapters(3, words));
        ChapterListModel* model = shown->left->chapters();
        const QString title = model->titleAt(0);
        const int width = shown->left->chapterList()->viewport()->width();
        // Checked with no tag and with the row's size tag, which takes room from the title: either
        // way the title is cut, ends in U+2026 and keeps its beginning.
        for (const QString& tag : {QString(), model->tagAt(0)}) {
            const QString drawn = ChapterRowDelegate::shownTitle(title, tag, width);
            QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
            QVERIFY(title.startsWith(drawn.chopped(1)));
        }
        // A short title fits beside the tag and is drawn unchanged.
        QCOMPARE(ChapterRowDelegate::shownTitle(QStringLiteral("1-боб"), model->tagAt(0), width),
                 QStringLiteral("1-боб"));
        QCOMPARE(model->index(0).data(Qt::ToolTipRole).toString(), title);

        // The accessibility interface names each row by its whole title.
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(shown->left->chapterList());
        QVERIFY(list);
        // The list as a whole is named by the translated chapters label.
        QCOMPARE(list->text(QAccessible::Name), qtTrId("player.chapters"));
        QStringList names;
        for (int child = 0; child < list->childCount(); ++child)
            names << list->child(child)->text(QAccessible::Name);
        // Rows are found by name anywhere among the children, since only the rows the view exposes
        // need be listed.
        QVERIFY2(names.contains(title), qPrintable(names.join(QLatin1Char('|'))));
        QVERIFY(names.contains(model->titleAt(2)));
    }

    void titlesBesideTheListEndInAnEllipsis_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("current chapter") << false;
        QTest::newRow("mini player") << true;
    }
    void titlesBesideTheListEndInAnEllipsis() {
        QFETCH(bool, button);
        const QString title = QStringLiteral("Биринчи қисм: узоқ йўл, тоғлар ва дарёлар ортида "
                                             "қолган қишлоқ ҳақида ҳикоя");
        QWidget holder;
        ElidedLabel label(&holder);
        label.setAlignment(Qt::AlignCenter);
        label.setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
        ElidedButton pressable(&holder);
        pressable.setStyleSheet(QStringLiteral("QPushButton { font-size: 22px; text-align: left; "
                                               "border: none; }"));
        // Both widgets are built and given the title, but only the one under test is sized and
        // checked.
        QWidget* shown = button ? static_cast<QWidget*>(&pressable) : &label;
        label.setText(title);
        pressable.setText(title);
        // 300 pixels is too narrow for the title at these font sizes, so eliding must happen.
        shown->setGeometry(0, 0, 300, 60);
        holder.resize(320, 80);
        holder.show();
        const auto drawn = [&] { return button ? pressable.shownText() : label.shownText(); };
        // The beginning is kept and the end replaced by "…".
        QVERIFY2(drawn().endsWith(QChar(0x2026)), qPrintable(drawn()));
        QVERIFY(title.startsWith(drawn().chopped(1)));
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(shown);
        // Only the label's accessible name is compared with the whole title.
        if (!button)
            QCOMPARE(named->text(QAccessible::Name), title);
        const QPoint at(20, 20);
        // A tooltip help event is sent directly at a point inside the widget, and the tip is
        // polled until it is visible.
        QHelpEvent tip(QEvent::ToolTip, at, shown->mapToGlobal(at));
        QCoreApplication::sendEvent(shown, &tip);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), title);
        QToolTip::hideText();

        // Given the room, the whole title shows.
        shown->setGeometry(0, 0, 2000, 60);
        QCOMPARE(drawn(), title);
    }

    void theMiniPlayerTitleTakesTheRoomTheControlsLeave() {
        PlayerWindow window(2);
        window.putOnDisk(0);
        window.showAudiobooksPage();
        window.playAndWait(0);
        // The page shown by the main window's screens must be the list page that holds the mini
        // player band.
        auto* list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        QVERIFY(list);
        auto* band = list->findChild<BottomAudioWidgetMacos*>();
        QTRY_VERIFY(band && band->isVisible());
        QVERIFY(qobject_cast<ElidedButton*>(band->titleButton()));
        const QRect title = band->titleButton()->geometry();
        // The controls' span runs from the previous button to the volume bar, whichever order they
        // sit in.
        const QRect controls =
            band->volumeBar()->geometry().united(band->previousButton()->geometry());
        // The title may end at most 20 pixels before the controls start, so it takes up the free
        // width instead of a fixed size.
        QVERIFY2(controls.left() - title.right() <= 20,
                 qPrintable(QStringLiteral("title ends at %1, controls start at %2")
                                .arg(title.right())
                                .arg(controls.left())));

        AudioPlayerPageDesktop* page = window.openPage();
        // On the player page the current chapter's title is an eliding label too.
        QVERIFY(qobject_cast<ElidedLabel*>(page->right()->chapterTitle()));
    }

    void theListFollowsTheLook_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theListFollowsTheLook() {
        QFETCH(bool, dark);
        // -1 picks the audiobook with the most chapters, long enough for the list to need a scroll
        // bar.
        PlayerWindow window(-1, dark);
        window.putOnDisk(0);
        AudioPlayerPageDesktop* page = window.openPage();
        QVERIFY(page);
        ChapterListView* list = page->left()->chapterList();
        QTRY_VERIFY(list->model()->rowCount() >= 3);
        // Screenshots are taken of the whole engine view once painting has settled, so colours are
        // read as shown.
        const auto shot = [&] { return grabWhenSettled(&window.engine()); };
        // Rectangles given in the list viewport's coordinates are moved into the engine view's,
        // where the picture was taken.
        const auto inWindow = [&](const QRect& area) {
            return QRect(list->viewport()->mapTo(&window.engine(), area.topLeft()), area.size());
        };
        const QImage picture = shot();
        const QRect row = list->rowRect(1);
        // A 6 by 6 square just inside row 1's top-left corner samples the row's fill.
        const QRect fill = inWindow(QRect(row.left() + 6, row.top() + 4, 6, 6));
        const QRect title = inWindow(QRect(row.left() + 16, row.top() + 12, 40, row.height() - 24));
        // A strip 4 pixels high across row 1's bottom edge samples the gap between rows.
        const QRect between = inWindow(QRect(20, list->rowRect(1).bottom() - 1, 20, 4));
        // The list is longer than the page: its scroll bar shows, faded into the card.
        QScrollBar* bar = list->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // A 20-pixel band at mid-height of the scroll bar samples its track.
        const QRect track(bar->mapTo(&window.engine(), QPoint(0, bar->height() / 2)),
                          QSize(bar->width(), 20));
        // Each sample takes its most favourable extreme: backgrounds their lightest pixel in the
        // light look and darkest in the dark one, text the opposite. One pixel of the right shade
        // therefore passes, so antialiased edges do not fail the check.
        const int fillLightness = lightnessIn(picture, fill, !dark);
        const int betweenLightness = lightnessIn(picture, between, !dark);
        const int barLightness = lightnessIn(picture, track, !dark);
        const int textLightness = lightnessIn(picture, title, dark);
        // The four figures go into the failure message so a failing look shows every measured
        // value.
        const QString figures = QStringLiteral("row %1, between rows %2, scroll bar %3, text %4")
                                    .arg(fillLightness)
                                    .arg(betweenLightness)
                                    .arg(barLightness)
                                    .arg(textLightness);
        if (dark) {
            QVERIFY2(fillLightness < 80 && betweenLightness < 80 && barLightness < 160 &&
                         textLightness > 200,
                     qPrintable(figures));
        } else {
            QVERIFY2(fillLightness > 200 && betweenLightness > 200 && barLightness > 100 &&
                         textLightness < 80,
                     qPrintable(figures));
        }
    }
};

// A full widget application is needed, since these tests show windows, grab pictures and raise
// tooltips.
QTEST_MAIN(TestChapterList)
#include "tst_chapter_list.moc"
