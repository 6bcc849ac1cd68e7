/*
 * Drives the phone-layout player widgets through a CompactPlayerWindow fixture that supplies a
 * record, its chapters, an audio service over a fake audio backend, a navigation stack and a mini
 * player. Each test builds a window with a chapter count and sometimes a size. It puts chapters on
 * disk with putOnDisk and starts playback with playAndWait or by clicking widgets. It then checks
 * the widgets against the service's current index, the fake audio's playing flag and the session's
 * activation count. Each data-driven test pairs a _data slot, which declares named columns and
 * rows, with the slot that fetches them.
 */
#include "CompactPlayerWindow.h"
#include "catalogue/StringExtensions.h"
#include "compact/AudioPlayerPage.h"
#include "compact/BottomAudioWidget.h"
#include "compact/CarPlayerPage.h"
#include "compact/CompactChapterList.h"
#include "compact/PlayerBottomSheets.h"
#include "kit/AudioProgressBar.h"
#include "kit/ChoicePopup.h"
#include "kit/MarqueeWidget.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/PlayButton.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/ChapterListModel.h"
#include "player/LeftPagePlayer.h"
#include "player/RightPagePlayer.h"
#include "settings/AudioDurationExtensions.h"
#include "settings/Preferences.h"
#include "settings/SpeedExtensions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using namespace zelvo::testing;

// The phone player: its page, the car page, the mini player and the two sheets, over the local
// server with the fake audio player.
class TestCompactPlayer : public QObject {
    Q_OBJECT

    static int rowCount(AudioPlayerPage* page) {
        // Counts the rows of the page's chapter model, which is the total the counter label's
        // denominator must equal.
        return page->chapterList()->chapters()->rowCount();
    }

private Q_SLOTS:
    // Two portrait phone sizes; each row runs the test below once with a window of that size.
    void desktopPlayerPageInAPhoneWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("360x640") << QSize(360, 640);
        QTest::newRow("390x844") << QSize(390, 844);
    }
    // The desktop player page, opened from the details dialog in a phone window, keeps the
    // window's width: the controls lie above the chapters and the page scrolls to reach them.
    void desktopPlayerPageInAPhoneWindow() {
        QFETCH(QSize, size);
        // Twelve chapters give the stacked page content taller than either window, which the
        // scroll-bar check below needs.
        CompactPlayerWindow window(12, size);
        AudioPlayerPageDesktop::open(window.stack(), window.record);
        auto* page = qobject_cast<AudioPlayerPageDesktop*>(window.stack().top());
        QVERIFY(page);
        // The chapter list loads asynchronously, so this waits for rows before any layout is
        // measured.
        QTRY_VERIFY(page->left()->chapters()->rowCount() > 0);
        // Opening the page must not widen the window past the phone size it was given.
        QCOMPARE(window.window().size(), size);
        QVERIFY(page->isNarrow());
        auto* scroller = page->findChild<QScrollArea*>(QStringLiteral("playerScroller"));
        QTRY_VERIFY(scroller->verticalScrollBar()->maximum() > 0);
        // Both geometries are in the page's coordinates: the right part's bottom edge is above the
        // left part's top, so they never overlap.
        QVERIFY(page->right()->geometry().bottom() < page->left()->geometry().top());
        // Maps every visible button's right edge into window coordinates and requires it within
        // the width; hidden buttons are skipped, and the accessible name labels any failure.
        for (auto* button : page->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const int right = button->mapTo(&window.window(), QPoint(button->width(), 0)).x();
            QVERIFY2(right <= size.width(), qPrintable(button->accessibleName()));
        }
        // Widening to a desktop size must switch the same page out of narrow mode, after which the
        // left part takes a fixed width of 360.
        window.window().resize(1400, 900);
        QTRY_VERIFY(!page->isNarrow());
        QCOMPARE(page->left()->width(), 360);
    }

    // Four cases of the saved chapter index: the page seen before its list loads, an index inside
    // the list, one far past its end, and a negative one.
    void theCounterAndTitleFollowTheSavedChapter_data() {
        QTest::addColumn<bool>("load");
        QTest::addColumn<int>("saved");
        QTest::newRow("before the list has loaded") << false << 0;
        QTest::newRow("fourth chapter") << true << 3;
        QTest::newRow("saved past the list") << true << 500;
        QTest::newRow("saved before the list") << true << -1;
    }
    void theCounterAndTitleFollowTheSavedChapter() {
        QFETCH(bool, load);
        QFETCH(int, saved);
        CompactPlayerWindow window(4);
        // Stores the saved position for this audiobook, keyed by its id as text, before any page
        // reads it.
        Preferences::instance().setLastAudio(QString::number(*window.record.id), saved);
        AudioPlayerPage* page = nullptr;
        if (load) {
            page = window.openPage();
            QVERIFY(page);
        } else {
            // Built and pushed directly, with no wait for the chapter list, so the checks below
            // see the page before it has loaded.
            page = new AudioPlayerPage(window.record, window.service, &window.stack());
            window.stack().push(page);
        }
        const QString title = page->chapterTitle()->text()->text();
        if (!load) {
            // With no list the counter reads 0/0 and the title falls back to the audiobook's own
            // title passed through maybeLatin.
            QCOMPARE(page->counter()->text(), QStringLiteral("0/0"));
            QCOMPARE(title, StringExtensions::maybeLatin(window.record.title));
            return;
        }
        const int count = rowCount(page);
        QVERIFY(count >= 4);
        // Example with 4 rows: saved 3 shows 4/4 and the fourth row's title, while 500 or -1 lie
        // outside [0, 4) and show 0/4 with an empty title.
        if (saved >= 0 && saved < count) {
            QCOMPARE(page->counter()->text(), QStringLiteral("%1/%2").arg(saved + 1).arg(count));
            QCOMPARE(title, page->chapterList()->chapters()->titleAt(saved));
        } else {
            QCOMPARE(page->counter()->text(), QStringLiteral("0/%1").arg(count));
            QVERIFY(title.isEmpty());
            // The play button starts nothing from a position outside the list.
            page->playButton()->click();
            QCOMPARE(window.session->activations, 0);
        }
    }

    void thePlayingSignMarksOnlyTheChapterThatPlays() {
        CompactPlayerWindow window(3);
        // Chapters 0 and 1 are put on disk so chapter 1 can play; before any playback no row is
        // marked and the indicator is still.
        window.putOnDisk(0);
        window.putOnDisk(1);
        AudioPlayerPage* page = window.openPage();
        QVERIFY(page);
        CompactChapterList* list = page->chapterList();
        QCOMPARE(list->playingRow(), -1);
        QVERIFY(!list->indicatorMoves());

        // Tapping row 1 starts it, but the mark follows only once the fake audio reports playing,
        // hence the QTRY waits.
        page->chapterTapped(1);
        QTRY_VERIFY(window.audio().playing());
        QTRY_COMPARE(list->playingRow(), 1);
        QVERIFY(list->indicatorMoves());

        // A paused chapter shows its play control, and the sign stops.
        window.service.pause();
        QTRY_COMPARE(list->playingRow(), -1);
        QVERIFY(!list->indicatorMoves());

        // Another audiobook's page marks nothing, whatever index the service holds.
        window.service.playButton();
        QTRY_VERIFY(window.audio().playing());
        Items other = window.record;
        // Offsetting the id by 100000 gives a record that differs from the playing one only in its
        // id, so only the id comparison can clear the mark.
        other.id = *window.record.id + 100000;
        auto* otherPage = new AudioPlayerPage(other, window.service, &window.stack());
        window.stack().push(otherPage);
        QCOMPARE(otherPage->chapterList()->playingRow(), -1);
    }

    // Each row gives the chapter played before (-1 for none), how many chapters the car page
    // receives, and the index the middle button must start.
    void theCarPlayButtonStartsTheRightChapter_data() {
        QTest::addColumn<int>("playedBefore");
        QTest::addColumn<int>("carChapters");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("nothing loaded: the first chapter") << -1 << 4 << 0;
        QTest::newRow("this one loaded: its current chapter") << 2 << 4 << 2;
        QTest::newRow("current index past the car's list: the first") << 3 << 2 << 0;
    }
    void theCarPlayButtonStartsTheRightChapter() {
        QFETCH(int, playedBefore);
        QFETCH(int, carChapters);
        QFETCH(int, expectedIndex);
        CompactPlayerWindow window(4);
        for (int index = 0; index < 4; ++index)
            window.putOnDisk(index);
        // Plays and then pauses the chosen chapter, so the service keeps that index as current
        // while nothing plays.
        if (playedBefore >= 0) {
            window.playAndWait(playedBefore);
            window.service.pause();
            QTRY_VERIFY(!window.audio().playing());
        }
        // The car page gets a copy cut to carChapters entries; in the last row the current index 3
        // is outside a 2-entry list, so playback starts at 0.
        ChapterList carList = window.freshCopy();
        carList.audiobook.items = carList.audiobook.items->mid(0, carChapters);
        auto* car = new CarPlayerPage(window.record, carList, window.service, &window.stack());
        window.stack().push(car);
        // The page must be in portrait for the middle button to be the one shown.
        QVERIFY(!car->isLandscape());
        QVERIFY(car->middlePlayButton()->isVisible());
        car->middlePlayButton()->click();
        QTRY_VERIFY(window.audio().playing());
        QCOMPARE(window.service.currentIndex(), expectedIndex);
        // The title is compared with the full list's entry, so the right chapter was loaded and
        // not only the right number.
        QCOMPARE(window.service.currentChapterTitle(), *window.chapters().at(expectedIndex).title);
        // Pressed again, it pauses.
        car->middlePlayButton()->click();
        QTRY_VERIFY(!window.audio().playing());
    }

    void theCarPageWithoutAListPlaysNothing() {
        CompactPlayerWindow window(2);
        // std::nullopt gives the car page no chapter list; clicking its button must then activate
        // the session zero times.
        auto* car = new CarPlayerPage(window.record, std::nullopt, window.service, &window.stack());
        window.stack().push(car);
        car->middlePlayButton()->click();
        QCOMPARE(window.session->activations, 0);
    }

    void turnedOnItsSideTheCarPlayButtonOnlyPausesAndResumes() {
        // A 640 x 360 window is wider than tall, so the car page starts in landscape.
        CompactPlayerWindow window(2, QSize(640, 360));
        window.putOnDisk(0);
        window.playAndWait(0);
        auto* car =
            new CarPlayerPage(window.record, window.list(), window.service, &window.stack());
        window.stack().push(car);
        QVERIFY(car->isLandscape());
        QVERIFY(!car->middlePlayButton()->isVisible());
        QVERIFY(car->rowPlayButton()->isVisible());
        // In landscape the seek bar is 30 pixels tall; after turning back to portrait it is 100.
        QCOMPARE(car->seekBar()->height(), 30);
        // Nothing cut off: the row with the large button fits in the window.
        QTRY_VERIFY(car->rowPlayButton()->mapTo(car, QPoint(0, 0)).y() +
                        car->rowPlayButton()->height() <=
                    car->height());
        // Counts the files the fake audio has loaded, so the pause and resume below can be shown
        // to reuse the loaded chapter rather than load it again.
        const int loads = window.audio().loadedPaths.size();
        car->rowPlayButton()->click();
        QTRY_VERIFY(!window.audio().playing());
        car->rowPlayButton()->click();
        QTRY_VERIFY(window.audio().playing());
        QCOMPARE(window.audio().loadedPaths.size(), loads);

        // Resizing to portrait must flip the layout live, bringing back the middle button and the
        // tall seek bar.
        window.window().resize(360, 640);
        QTRY_VERIFY(!car->isLandscape());
        QVERIFY(car->middlePlayButton()->isVisible());
        QCOMPARE(car->seekBar()->height(), 100);
    }

    // true opens the speed sheet; false opens the timer sheet, whose choices set the repeat mode
    // and stop duration.
    void theSheetsListTheChoicesAndSetTheOneChosen_data() {
        QTest::addColumn<bool>("speed");
        QTest::newRow("speed") << true;
        QTest::newRow("repeat and timer") << false;
    }
    void theSheetsListTheChoicesAndSetTheOneChosen() {
        QFETCH(bool, speed);
        CompactPlayerWindow window(2);
        AudioPlayerPage* page = window.openPage();
        QVERIFY(page);
        // Presets a speed and a stop duration so each sheet opens with a known checked row, which
        // both branches below expect at index 4.
        window.service.setSpeed(Speed::speed_12);
        window.service.setStopDuration(AudioDuration::minute30);
        (speed ? page->speedButton() : page->timerButton())->click();
        // After the click, exactly one overlay is open over the page.
        const QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        // It lies along the bottom of the window.
        QCOMPARE(open.first()->content()->geometry().bottom(), window.window().height() - 1);
        auto* rows = open.first()->findChild<ChoicePopup*>();
        QVERIFY(rows);
        QStringList labels;
        int checked = -1;
        // Collects the row labels in order and keeps the index of the last checked row; with no
        // checked row it stays -1.
        for (QPushButton* row : rows->rows()) {
            labels << row->text();
            if (row->isChecked())
                checked = int(labels.size()) - 1;
        }
        QStringList expected;
        if (speed) {
            for (const Speed value : SpeedExtensions::values)
                expected << SpeedExtensions::getName(value);
            QCOMPARE(checked, 4);
        } else {
            for (const AudioDuration value : AudioDurationExtensions::choosersOrder)
                expected << AudioDurationExtensions::getName(value);
            QCOMPARE(checked, 4);
        }
        QCOMPARE(labels, expected);
        // The focus lands on the checked row when the sheet opens.
        QCOMPARE(QApplication::focusWidget(), rows->rows().at(checked));

        // Choosing the first row must close the sheet and apply the first value of the same list
        // that built the labels.
        rows->rows().first()->click();
        QTRY_VERIFY(OverlayDialog::openOver(page).isEmpty());
        if (speed)
            QCOMPARE(window.service.speed(), SpeedExtensions::values.front());
        else
            QCOMPARE(window.service.loopMode(), AudioDurationExtensions::choosersOrder.front());
    }

    void theMiniPlayerShowsTheChapterAndOpensThePlayer() {
        CompactPlayerWindow window(2);
        BottomAudioWidget& mini = window.miniPlayer();
        // The mini player stays hidden until something plays.
        QVERIFY(!mini.isVisible());
        window.putOnDisk(1);
        window.playAndWait(1);
        QTRY_VERIFY(mini.isVisible());
        // Shows chapter 1's title, converted with maybeLatin as the page's title is.
        QCOMPARE(mini.chapterTitle(), StringExtensions::maybeLatin(window.chapters().at(1).title));
        QVERIFY(mini.showsPause());
        mini.playButton()->click();
        QTRY_VERIFY(!mini.showsPause());

        // Clicks a third of the way across and 20 pixels above the bottom edge; this must show the
        // player page for the playing audiobook's id.
        QTest::mouseClick(&mini, Qt::LeftButton, {}, QPoint(mini.width() / 3, mini.height() - 20));
        QTRY_VERIFY(window.shownPage());
        QCOMPARE(window.shownPage()->audiobookId(), *window.record.id);
        // Escape closes the shown page again.
        QTest::keyClick(window.shownPage(), Qt::Key_Escape);
        QTRY_VERIFY(!window.shownPage());

        // Closing the mini player drops the service's audio model and hides the widget.
        mini.closeButton()->click();
        QVERIFY(!window.service.audiosModel());
        QVERIFY(!mini.isVisible());
    }
};

// QTEST_MAIN builds the application object and runs every private slot, and the .moc include
// supplies the meta-object code for the class declared in this .cpp file.
QTEST_MAIN(TestCompactPlayer)
#include "tst_compact_player.moc"
