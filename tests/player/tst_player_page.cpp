/*
 * Tests the desktop audiobook player page, its speed and timer popups, the mini player band under
 * the audiobooks list, the seek and volume bars and the scrolling title marquee, driving real
 * widgets with clicks, keys and the accessibility interface. Most tests build a PlayerWindow, open
 * the page with openPage and then read back the state of window.audio(), window.service,
 * Preferences or the preferences store. The marquee tests build MarqueeWidget or MarqueeRun
 * directly and check their offsets, timer wakeups and painting against a reference computed with
 * QVariantAnimation. Two event filters count timer and paint events, so tests can bound how often
 * the program wakes or repaints.
 */
#include "PaintedRegion.h"
#include "PlayerWindow.h"
#include "catalogue/ListPage.h"
#include "catalogue/StringExtensions.h"
#include "desktop/MainPageMacos.h"
#include "desktop/ScreensMacos.h"
#include "downloads/AudioDownloadHelper.h"
#include "kit/AudioProgressBar.h"
#include "kit/CardGrid.h"
#include "kit/EmptyToolbar.h"
#include "kit/Look.h"
#include "kit/MarqueeRun.h"
#include "kit/MarqueeWidget.h"
#include "kit/OverlayDialog.h"
#include "kit/PlayButton.h"
#include "kit/StyledContainer.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/BottomAudioWidgetMacos.h"
#include "player/ChapterListModel.h"
#include "player/ChapterListView.h"
#include "player/DownloadAllButton.h"
#include "player/LeftPagePlayer.h"
#include "player/RightPagePlayer.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/AudioDurationExtensions.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace zelvo;
using namespace zelvo::testing;
using namespace std::chrono_literals;

namespace {

// Counts the timer events of the objects it watches.
class TimerEventCounter : public QObject {
public:
    // Incremented for every QEvent::Timer seen by any object the filter is installed on; installed
    // on qApp it counts timer events across the whole application.
    int timers = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            ++timers;
        // False lets the event go on to its target, so the counter only observes and changes
        // nothing in the widgets it watches.
        return false;
    }
};

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    // Number of QEvent::Paint events seen by the watched widgets; stays 0 if none of them
    // repaints.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Adds 1 for a paint and 0 for anything else; the false return lets the paint itself still
        // happen.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// The player page, its popups and the mini player in the application window.
class TestPlayerPage : public QObject {
    Q_OBJECT

    static void typeSearch(AudioPlayerPageDesktop* page, const QString& text) {
        // The row count before typing lets the wait end as soon as the filtered list changes; if
        // the text leaves the count unchanged the wait runs out after 3 s and the caller's own
        // checks decide.
        const int before = page->left()->chapters()->rowCount();
        page->left()->searchField()->setText(text);
        waitUntil([&] { return page->left()->chapters()->rowCount() != before; }, 3000);
    }

private Q_SLOTS:
    // The saved position the play button uses is an index into the list as shown, after a search
    // has filtered it, not into the full chapter list.
    void thePlayButtonAppliesTheSavedPositionToTheListShown() {
        PlayerWindow window;
        AudioPlayerPageDesktop* page = window.openPage();
        QVERIFY(page);
        QCOMPARE(page->left()->chapters()->rowCount(), window.chapters().size());
        // A search narrows the list to "1-", "10-", "11-", ...: position 1 is chapter 10.
        QList<int> narrowed;
        // Builds the expected filtered list: the full-list indices of chapters whose title
        // contains '1', in order, which is what a search for "1" should leave.
        for (int index = 0; index < window.chapters().size(); ++index) {
            if (window.chapters().at(index).title->contains(QLatin1Char('1')))
                narrowed.append(index);
        }
        // At least two rows are needed so that narrowed[1] exists and differs from full-list index
        // 1.
        QVERIFY(narrowed.size() >= 2);
        typeSearch(page, QStringLiteral("1"));
        QCOMPARE(page->left()->chapters()->rowCount(), narrowed.size());
        // Only the chapter at filtered position 1 is on disk, so it is the file the player can
        // load.
        window.putOnDisk(narrowed[1]);
        // Index 1 here is a filtered position; the load check below proves it resolved to
        // narrowed[1], not to the chapter at full index 1.
        Preferences::instance().setLastAudio(QString::number(page->audiobookId()), 1);
        page->right()->playButton()->click();
        QVERIFY(waitUntil([&] { return window.audio().playing(); }));
        QCOMPARE(window.audio().loadedPaths.last(), window.fileOf(narrowed[1]));
        QTRY_VERIFY(page->left()->chapters()->isCurrent(1));

        // A second click on the button while it plays pauses instead of starting again.
        page->right()->playButton()->click(); // playing: pauses
        QVERIFY(!window.audio().playing());
        // Beyond the list shown: nothing starts.
        Preferences::instance().setLastAudio(QString::number(page->audiobookId()),
                                             int(narrowed.size()));
        // A saved index equal to the filtered size is one past the last row shown; comparing the
        // activation count before and after the click proves no playback was requested.
        const int requests = window.session->activations;
        page->right()->playButton()->click();
        QCOMPARE(window.session->activations, requests);
        QVERIFY(!window.audio().playing());
    }

    // A row not on disk downloads when clicked rather than playing: its tag turns from a size
    // ending in "B" to a percentage, and a second click restores the size text.
    void rowsDownloadOnlyAndATapAgainCancels() {
        PlayerWindow window;
        window.setMirrorRate(2, 2000);
        AudioPlayerPageDesktop* page = window.openPage();
        ChapterListModel* rows = page->left()->chapters();
        ChapterListView* list = page->left()->chapterList();
        const QString size = rows->tagAt(2);
        QVERIFY(size.endsWith(QLatin1String("B")));
        // The click lands at the centre of row 2's rectangle in viewport coordinates, which is
        // where the list view maps clicks to rows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
        QTRY_VERIFY(rows->tagAt(2).endsWith(QLatin1Char('%')));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
        QTRY_COMPARE(rows->tagAt(2), size);
        // No path was ever loaded, so neither click started playback.
        QVERIFY(window.audio().loadedPaths.isEmpty());
    }

    // While chapters are missing, download-all shows their total size; clicking it relabels the
    // button to stop, and once everything is on disk it hides, with "0 B" left and row 0's tag
    // empty.
    void downloadAllShowsWhatIsMissingAndHidesWhenNothingIs() {
        PlayerWindow window(3);
        AudioPlayerPageDesktop* page = window.openPage();
        DownloadAllButton* all = page->left()->downloadAll();
        QTRY_VERIFY(!all->sizeText().isEmpty());
        QVERIFY(all->isVisibleTo(page));
        QCOMPARE(all->label(), qtTrId("player.download_all"));
        all->click();
        QTRY_COMPARE(all->label(), qtTrId("player.stop_all"));
        QTRY_VERIFY(!page->left()->downloadAll()->isVisibleTo(page));
        QCOMPARE(page->left()->downloadAll()->sizeText(), QStringLiteral("0 B"));
        QVERIFY(page->left()->chapters()->tagAt(0).isEmpty());
        AudioDownloadHelper::instance().downloadAll(*window.record.id, window.chapters());
    }

    // The volume bar starts at 100; moving its slider to 30 sets the player volume as the fraction
    // 0.3 and the service volume as the percentage 30.
    void volumeBarsFollowTheService() {
        PlayerWindow window(1);
        AudioPlayerPageDesktop* page = window.openPage();
        AudioProgressBar* volume = page->right()->volumeBar();
        QTRY_COMPARE(volume->progress(), 100);
        volume->slider()->setValue(30);
        QCOMPARE(window.audio().volume(), 0.3);
        QCOMPARE(window.service.volume(), 30);
    }

    // The seek bar's keys move by 5 s and 30 s, never by a millisecond, and a screen reader
    // reads the place as times.
    void seekBarKeysStepBySecondsAndReadTimes_data() {
        // Each row gives a key, the position in ms the bar must choose and the text a screen
        // reader reads. From 60000 of 600000 ms, Right and Up add 5000 (65000), Left takes 5000
        // (55000), PageUp adds 30000 (90000) and PageDown takes 30000 (30000).
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("readOut");
        QTest::newRow("right") << int(Qt::Key_Right) << qint64(65000) << "01:05 / 10:00";
        QTest::newRow("left") << int(Qt::Key_Left) << qint64(55000) << "00:55 / 10:00";
        QTest::newRow("up") << int(Qt::Key_Up) << qint64(65000) << "01:05 / 10:00";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << qint64(90000) << "01:30 / 10:00";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << qint64(30000) << "00:30 / 10:00";
        // From 10000 ms, PageDown would reach -20000; the bar stops at 0, read as "00:00".
        QTest::newRow("page down at the start")
            << int(Qt::Key_PageDown) << qint64(0) << "00:00 / 10:00";
    }
    void seekBarKeysStepBySecondsAndReadTimes() {
        QFETCH(int, key);
        QFETCH(qint64, chosen);
        QFETCH(QString, readOut);
        AudioProgressBar bar(AudioProgressBar::Labels::times, QStringLiteral("seek"));
        bar.show();
        // Only the row whose tag ends in "start" begins at 10 s; every other row begins at 60 s of
        // a 10 min chapter.
        bar.setProgress(QString(QTest::currentDataTag()).endsWith("start") ? 10000 : 60000, 600000);
        QSignalSpy choices(&bar, &AudioProgressBar::chosen);
        QTest::keyClick(bar.slider(), Qt::Key(key));
        // One key press emits exactly one chosen signal, carrying the new position in ms.
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices.first().first().toLongLong(), chosen);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar.slider());
        QCOMPARE(accessible->role(), QAccessible::Slider);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("seek"));
        QCOMPARE(accessible->text(QAccessible::Value), readOut);
        QVERIFY(accessible->valueInterface());
        QCOMPARE(accessible->valueInterface()->currentValue().toLongLong(), chosen);
        // The accessible small step is 5000 ms, the same step the arrow keys take.
        QCOMPARE(accessible->valueInterface()->minimumStepSize().toInt(), 5000);
        // A screen reader setting the value seeks as a key does.
        accessible->valueInterface()->setCurrentValue(120000);
        // Setting the value through the accessibility interface emits chosen just as a key does.
        QCOMPARE(choices.last().first().toLongLong(), qint64(120000));
    }

    // Every visible, focusable button, slider or line edit must carry a non-empty accessible name;
    // a failure names the widget's class.
    void keyboardAndScreenReaderReachEveryControl() {
        PlayerWindow window(2);
        window.putOnDisk(0);
        AudioPlayerPageDesktop* page = window.openPage();
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page) || control->focusPolicy() == Qt::NoFocus)
                continue;
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control) ||
                qobject_cast<QLineEdit*>(control))
                QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                              ->text(QAccessible::Name)
                              .isEmpty(),
                         control->metaObject()->className());
        }
        page->right()->seekBar()->setProgress(30000, 60000);
        // For 30000 ms the slider's accessible description contains the time as text, "00:30".
        QVERIFY(page->right()->seekBar()->slider()->accessibleDescription().contains("00:30"));

        // Space on the focused play button starts playback.
        page->right()->playButton()->setFocus();
        QTest::keyClick(page->right()->playButton(), Qt::Key_Space);
        QVERIFY(waitUntil([&] { return window.audio().playing(); }));
        page->right()->volumeBar()->slider()->setFocus();
        // Space with the volume slider focused also toggles playback, here pausing it, instead of
        // being taken by the slider.
        QTest::keyClick(page->right()->volumeBar()->slider(), Qt::Key_Space);
        QVERIFY(!window.audio().playing());
        // Escape closes the page, yet audiosModel stays set, so the loaded chapters outlive the
        // page.
        QTest::keyClick(page->right()->volumeBar()->slider(), Qt::Key_Escape);
        QTRY_VERIFY(!window.shownPage());
        QVERIFY(window.service.audiosModel()); // closing the page keeps playback
    }

    // The speed popup has 9 rows with row 2 checked for the current speed; its card is 170 px
    // wide, shares the speed button's left edge and ends 160 px above the window's bottom.
    void popupsSitAtTheirButtonAndMarkTheCurrentValue() {
        PlayerWindow window(1);
        AudioPlayerPageDesktop* page = window.openPage();
        QToolButton* speed = page->right()->speedButton();
        speed->click();
        QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        QWidget* card = open.first()->content();
        const QList<QPushButton*> rows = card->findChildren<QPushButton*>();
        QCOMPARE(rows.size(), 9);
        QVERIFY(rows.at(2)->isChecked()); // simple
        QCOMPARE(card->width(), 170);
        QCOMPARE(card->mapTo(page->window(), QPoint(0, 0)).x(),
                 speed->mapTo(page->window(), QPoint(0, 0)).x());
        QCOMPARE(page->window()->height() -
                     card->mapTo(page->window(), QPoint(0, card->height())).y(),
                 160);
        // Row 8 chooses speed_2, and choosing a row closes the popup.
        rows.at(8)->click();
        QCOMPARE(window.service.speed(), Speed::speed_2);
        QTRY_VERIFY(OverlayDialog::openOver(page).isEmpty());

        // The timer popup has 7 modes, loopOne last and the first one checked; row 5 is minute15
        // and starts exactly one timer on the window's clock.
        page->right()->timerButton()->click();
        const auto modes =
            OverlayDialog::openOver(page).first()->content()->findChildren<QPushButton*>();
        QCOMPARE(modes.size(), 7);
        QCOMPARE(modes.last()->text(), AudioDurationExtensions::getName(AudioDuration::loopOne));
        QVERIFY(modes.first()->isChecked());
        modes.at(5)->click();
        QCOMPARE(window.service.loopMode(), AudioDuration::minute15);
        QCOMPARE(window.clock->running().size(), 1);
    }

    // The arrow keys walk a popup's rows from the current one without choosing any; Return
    // chooses the row reached.
    void arrowKeysMoveThroughAPopupWithoutChoosing() {
        // Opening the popup puts focus on the checked row 2, so the arrows start from the current
        // value.
        PlayerWindow window(1);
        AudioPlayerPageDesktop* page = window.openPage();
        page->right()->speedButton()->click();
        QWidget* card = OverlayDialog::openOver(page).first()->content();
        const QList<QPushButton*> rows = card->findChildren<QPushButton*>();
        QTRY_COMPARE(QApplication::focusWidget(), rows.at(2));
        // Each key goes to the row then holding focus: Down moves 2 to 3, Down again 3 to 4, and
        // Up back to 3.
        QTest::keyClick(rows.at(2), Qt::Key_Down);
        QTest::keyClick(rows.at(3), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rows.at(4));
        QTest::keyClick(rows.at(4), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), rows.at(3));
        QCOMPARE(OverlayDialog::openOver(page).size(), 1);
        // Moving focus chooses nothing: the speed is still simple and row 2 stays checked.
        QCOMPARE(window.service.speed(), Speed::simple);
        QVERIFY(rows.at(2)->isChecked());
        // Return on row 3 chooses speed_11 and closes the popup.
        QTest::keyClick(rows.at(3), Qt::Key_Return);
        QCOMPARE(window.service.speed(), Speed::speed_11);
        QTRY_VERIFY(OverlayDialog::openOver(page).isEmpty());
    }

    // A change of look while the page is open repaints its bar, its card, its titles and its
    // icons in the new colours, as a page opened in that look shows them.
    void theOpenPageFollowsALookChange() {
        PlayerWindow window(1);
        AudioPlayerPageDesktop* page = window.openPage();
        // The light card colour is kept so the test can check that toggleTheme gives a dark look
        // with a different card colour.
        const QColor lightCard = Look::current().loginCard;
        AppSettingsNotifier::instance().toggleTheme();
        const Look dark = Look::current();
        QVERIFY(dark.dark && dark.loginCard != lightCard);
        // Processing events lets the page act on the look change before it is grabbed.
        QCoreApplication::processEvents();
        const QImage shot = page->grab().toImage();
        RightPagePlayer* right = page->right();
        // Maps a widget point into page coordinates and scales it by the grab's device pixel
        // ratio; at ratio 2, page point (10, 4) reads image pixel (20, 8).
        const auto pixelAt = [&](QWidget* widget, QPoint point) {
            return QColor(shot.pixel(widget->mapTo(page, point) * shot.devicePixelRatio()));
        };
        // A point 10 px in from the right pane's top right corner must show the dark card colour.
        QCOMPARE(pixelAt(right, QPoint(right->width() - 10, 10)), dark.loginCard);
        auto* toolbar = page->findChild<EmptyToolbar*>();
        QCOMPARE(pixelAt(toolbar, QPoint(toolbar->width() / 2, 4)), Colors::cardColorNight);
        const QImage title = right->title()->grab().toImage();
        const QImage icon = right->speedButton()->grab().toImage();
        // Each image is scanned row by row until one pixel exactly matches the dark text colour;
        // both loops stop at the first match.
        for (const QImage& image : {title, icon}) {
            bool inTextColour = false;
            for (int y = 0; y < image.height() && !inTextColour; ++y) {
                for (int x = 0; x < image.width() && !inTextColour; ++x)
                    inTextColour = QColor(image.pixel(x, y)) == dark.textDark;
            }
            QVERIFY(inTextColour);
        }
    }

    // A screen reader chooses a speed or a timer mode with the one action a row offers, as a
    // click does: the choice reaches the player and its preference, and the popup closes.
    void popupRowsAreChosenThroughTheAccessibilityInterface_data() {
        // Speed popup row 7 is 1.5x and timer popup row 4 is the 30 minute sleep.
        QTest::addColumn<bool>("speedPopup");
        QTest::addColumn<int>("row");
        QTest::newRow("speed 1.5x") << true << 7;
        QTest::newRow("sleep after 30 minutes") << false << 4;
    }
    void popupRowsAreChosenThroughTheAccessibilityInterface() {
        QFETCH(bool, speedPopup);
        QFETCH(int, row);
        PlayerWindow window(1);
        AudioPlayerPageDesktop* page = window.openPage();
        (speedPopup ? page->right()->speedButton() : page->right()->timerButton())->click();
        const QList<OverlayDialog*> open = OverlayDialog::openOver(page);
        QCOMPARE(open.size(), 1);
        const auto rows = open.first()->content()->findChildren<QPushButton*>();
        // The row is reached through its accessible interface, as a screen reader would, not
        // through a click.
        QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(rows.at(row));
        QVERIFY(chosen && chosen->actionInterface());
        const QStringList actions = chosen->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        // The first listed action is the one a row offers; running it must act as a click.
        chosen->actionInterface()->doAction(actions.first());
        // The choice is persisted too: speed under "speed" as 1.5, the loop mode under
        // "PlayerLoopMode" as "minute30".
        PreferencesStore* store = await(PreferencesStore::obtain());
        if (speedPopup) {
            QCOMPARE(window.service.speed(), Speed::speed_15);
            QCOMPARE(store->getDouble(QStringLiteral("speed"), 0), 1.5);
        } else {
            QCOMPARE(window.service.loopMode(), AudioDuration::minute30);
            QCOMPARE(store->getString(QStringLiteral("PlayerLoopMode"), {}),
                     QStringLiteral("minute30"));
        }
        QTRY_VERIFY(OverlayDialog::openOver(page).isEmpty());
    }

    void theMiniPlayerComesAndGoesWithTheAudiobook() {
        PlayerWindow window(2);
        window.putOnDisk(0);
        window.showAudiobooksPage();
        auto* list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        QVERIFY(list);
        QTRY_VERIFY(list->hasAnswer());
        auto* container = list->findChild<StyledContainer*>();
        auto* band = list->findChild<BottomAudioWidgetMacos*>();
        QVERIFY(container && band);
        QVERIFY(!band->isVisible());
        // Before any playback the band is hidden and the container keeps its default bottom
        // margin.
        QCOMPARE(container->layout()->contentsMargins().bottom(), StyledContainer::defaultMargin);

        window.playAndWait(0);
        // The page and its children are looked up again after playback starts, so the checks read
        // what is shown now.
        list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        QTRY_VERIFY(list->hasAnswer());
        container = list->findChild<StyledContainer*>();
        band = list->findChild<BottomAudioWidgetMacos*>();
        QTRY_VERIFY(band->isVisible());
        // The bottom margin grows to miniPlayerRoom and the band, bandHeight tall, ends on the
        // container's last row of pixels (height - 1).
        QCOMPARE(container->layout()->contentsMargins().bottom(), StyledContainer::miniPlayerRoom);
        QCOMPARE(band->height(), BottomAudioWidgetMacos::bandHeight);
        QCOMPARE(band->geometry().bottom(), container->height() - 1);
        // The chapter title is catalogue text, shown in the interface script.
        QCOMPARE(band->titleButton()->text(),
                 StringExtensions::maybeLatin(window.chapters().at(0).title.value()));
        // The band's play button shows the playing state with a 3.0 ring and a 36.0 icon.
        QVERIFY(band->playButton()->isPlayingShown());
        QCOMPARE(band->playButton()->ringWidth(), 3.0);
        QCOMPARE(band->playButton()->iconSize(), 36.0);

        // The two volume bars show the same value after either moves.
        band->volumeBar()->slider()->setValue(55);
        // The page opened after the band's slider moved to 55 starts its own volume bar at 55.
        AudioPlayerPageDesktop* page = window.openPage();
        QCOMPARE(page->right()->volumeBar()->progress(), 55);
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!window.shownPage());

        // Closing stops playback and gives the card its full height back.
        list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        band = list->findChild<BottomAudioWidgetMacos*>();
        // The close button stops playback and clears audiosModel; the band then hides and the
        // margin returns to the default.
        band->closeButton()->click();
        QVERIFY(!window.audio().playing());
        QVERIFY(!window.service.audiosModel());
        list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        band = list->findChild<BottomAudioWidgetMacos*>();
        QTRY_VERIFY(!band->isVisible());
        QCOMPARE(list->findChild<StyledContainer*>()->layout()->contentsMargins().bottom(),
                 StyledContainer::defaultMargin);
    }

    void aTapOnTheMiniPlayerOpensThePlayerPage() {
        PlayerWindow window(2);
        window.putOnDisk(0);
        window.showAudiobooksPage();
        window.playAndWait(0);
        auto* list = qobject_cast<ListPage*>(window.mainPage()->screens()->page());
        auto* band = list->findChild<BottomAudioWidgetMacos*>();
        QTRY_VERIFY(band->isVisible());
        // Point (40, 40) of the band lies on the cover; the click opens the page for the audiobook
        // being played.
        QTest::mouseClick(band, Qt::LeftButton, {}, QPoint(40, 40)); // on the cover
        QTRY_VERIFY(window.shownPage());
        QCOMPARE(window.shownPage()->audiobookId(), *window.record.id);
    }

    // A title that fits runs no loop (the page stands idle), until the view is made too narrow
    // for it; a hidden view runs none either.
    void theMarqueeMovesOnlyALongTitle() {
        MarqueeWidget fits(new QLabel(QStringLiteral("Short title")));
        fits.resize(400, 40);
        fits.show();
        // In 400 px the short label fits, so the scroll range is 0 and no loop runs.
        QCOMPARE(fits.scrollRange(), 0);
        QVERIFY(!fits.isRunning());
        // At 20 px wide the text overflows and the loop starts; QTRY waits because it starts after
        // the resize is handled.
        fits.resize(20, 40);
        QVERIFY(fits.scrollRange() > 0);
        QTRY_VERIFY(fits.isRunning());
        // Widening again stops the loop and returns the scroll bar to 0.
        fits.resize(400, 40);
        QTRY_VERIFY(!fits.isRunning());
        QCOMPARE(fits.horizontalScrollBar()->value(), 0);

        // 200 'W's overflow 400 px, so this marquee runs from its first show, and hiding it stops
        // the run.
        MarqueeWidget runs(new QLabel(QString(200, QLatin1Char('W'))));
        runs.resize(400, 40);
        runs.show();
        QVERIFY(runs.scrollRange() > 0);
        QVERIFY(runs.isRunning());
        runs.hide();
        QVERIFY(!runs.isRunning());
    }

    void theMarqueeStepsOnlyWhenItsTextMoves_data() {
        // Range is the overflow in pixels: the distance the text travels each way.
        QTest::addColumn<int>("range");
        QTest::newRow("a few pixels too long") << 3;
        QTest::newRow("a word too long") << 60;
        // Faster than a pixel a frame in the middle of each run.
        QTest::newRow("much too long") << 900;
    }

    // Over two rounds of the loop, every millisecond shows the offset that the eased runs
    // between whole offsets give (a pause, six seconds to the end, a pause, 800 ms back); a step
    // is taken only when the offset changes, or once a frame while it changes faster.
    void theMarqueeStepsOnlyWhenItsTextMoves() {
        QFETCH(int, range);
        const MarqueeTiming timing;
        QVariantAnimation forward;
        forward.setDuration(int(timing.forward.count()));
        forward.setEasingCurve(QEasingCurve::InOutQuad);
        forward.setStartValue(0);
        forward.setEndValue(range);
        QVariantAnimation back;
        back.setDuration(int(timing.back.count()));
        back.setEasingCurve(QEasingCurve::OutCubic);
        back.setStartValue(range);
        back.setEndValue(0);
        const auto expected = [&](std::chrono::milliseconds time) {
            // One loop is pause, forward run, pause, back run. Inside it, time before the first
            // pause gives 0, then the InOutQuad forward value, then range through the second
            // pause, then the OutCubic back value.
            auto inLoop = time % (2 * timing.pause + timing.forward + timing.back);
            if (inLoop < timing.pause)
                return 0;
            inLoop -= timing.pause;
            if (inLoop < timing.forward) {
                forward.setCurrentTime(int(inLoop.count()));
                return forward.currentValue().toInt();
            }
            inLoop -= timing.forward;
            if (inLoop < timing.pause)
                return range;
            back.setCurrentTime(int((inLoop - timing.pause).count()));
            return back.currentValue().toInt();
        };

        // The run under test gets the same timing and range as the reference.
        const MarqueeRun run(timing, range);
        const auto twoRounds = 2 * run.period();
        int steps = 0;
        std::chrono::milliseconds step{0};
        while (step < twoRounds) {
            // nextStepAfter gives the next time the run wants to draw, which must be at least a
            // frame after the current step.
            const auto next = run.nextStepAfter(step);
            QVERIFY(next >= step + MarqueeRun::frame);
            // Every millisecond up to the next step, offsetAt must equal the reference built from
            // the two animations.
            for (auto time = step; time < next && time < twoRounds; ++time) {
                QCOMPARE(run.offsetAt(time), expected(time));
                // Between steps the offset stands, unless the run outpaces the frames.
                if (next > step + MarqueeRun::frame && time > step)
                    QCOMPARE(expected(time), expected(step));
            }
            // A step that leaves the offset unchanged would be a wasted wakeup.
            if (next < twoRounds)
                QVERIFY2(run.offsetAt(next) != run.offsetAt(step), "a step that shows nothing new");
            step = next;
            ++steps;
        }
        // Each pixel once each way, each round; never more than a frame's worth.
        QVERIFY(steps <= 2 * 2 * range + 2);
        // Steps are also capped by the number of frames in two rounds, which is what binds the 900
        // px row.
        QVERIFY(steps <= twoRounds / MarqueeRun::frame);
    }

    // A short run wakes the program only to move its text: once per pixel each way, not at
    // every frame of the runs and pauses.
    void aShortRunWakesOnlyToMoveItsText() {
        // Short timings keep the whole loop under 2 s, so the test can watch a full round.
        MarqueeWidget::Timing quick;
        quick.forward = 600ms;
        quick.back = 300ms;
        quick.pause = 100ms;
        auto* label = new QLabel(QStringLiteral("Ўткан кунлар"));
        MarqueeWidget marquee(label, quick);
        label->adjustSize();
        // The marquee is 3 px narrower than the label, making the scroll range 3.
        marquee.resize(label->width() - 3, 40);
        TimerEventCounter wakes;
        // On qApp the filter counts every timer event in the program while the text goes out to 3
        // and back to 0.
        qApp->installEventFilter(&wakes);
        marquee.show();
        QCOMPARE(marquee.scrollRange(), 3);
        QScrollBar* run = marquee.horizontalScrollBar();
        QTRY_COMPARE(run->value(), 3);
        QTRY_COMPARE(run->value(), 0);
        // 3 px each way allows at most 2 * 3 + 2 = 8 wakeups; the message prints the count seen.
        QVERIFY2(wakes.timers <= 2 * 3 + 2, qPrintable(QString::number(wakes.timers)));
        QVERIFY(marquee.isRunning());
    }

    // A marquee on a plain colour paints that colour itself: a step of its run repaints the
    // marquee alone, not the widget under it, and it looks the same as without it.
    void aMarqueeOnAPlainColourRepaintsItselfAlone() {
        const QColor plain(QStringLiteral("#f4f1ea"));
        QWidget card;
        card.setAutoFillBackground(true);
        QPalette palette = card.palette();
        palette.setColor(QPalette::Window, plain);
        card.setPalette(palette);
        card.resize(400, 60);
        // Long pauses: the run stands still while the test moves it.
        MarqueeWidget::Timing still;
        // Ten-minute pauses keep the run still, so only the test's own setValue calls move the
        // text.
        still.pause = std::chrono::minutes(10);
        auto* marquee = new MarqueeWidget(new QLabel(QString(200, QLatin1Char('W'))), still, &card);
        marquee->setGeometry(0, 10, 400, 40);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QScrollBar* run = marquee->horizontalScrollBar();
        run->setValue(37);
        const auto drawn = [&] {
            QCoreApplication::processEvents(); // the label's picture is drawn after its first paint
            return card.grab().toImage();
        };
        // The first grab is thrown away, so the reference is taken once the label's picture
        // exists.
        drawn();
        const QImage onTheCard = drawn();

        // Setting the backdrop to the card's own colour must leave the drawn image unchanged.
        marquee->setBackdrop(plain);
        QCOMPARE(drawn(), onTheCard);
        PaintCounter cardPaints;
        card.installEventFilter(&cardPaints);
        // PaintedRegion collects the areas painted on the text, to measure what one step repaints.
        PaintedRegion textPaints;
        marquee->text()->installEventFilter(&textPaints);
        // Moving by one pixel is a single step of the run.
        run->setValue(38);
        QCoreApplication::processEvents();
        // The card under the marquee is not repainted at all.
        QCOMPARE(cardPaints.paints, 0);
        // What was shown moves over by the step: only the strip the text moves into is painted,
        // and the screen shows what painting the whole card shows.
        QVERIFY(!textPaints.painted.isEmpty());
        // The painted strip is 1 px wide, the size of the step.
        QCOMPARE(textPaints.painted.boundingRect().width(), 1);
        // The screen's copy of the window must match a full repaint; both are converted to RGB32
        // so only the pixels are compared.
        const QImage onScreen = card.screen()->grabWindow(card.winId()).toImage();
        QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
                 drawn().convertToFormat(QImage::Format_RGB32));
    }

    // The text is drawn from a picture of the label, as the label draws itself, and follows a
    // new text.
    void theMarqueeDrawsItsTextAsTheLabelDoes() {
        auto* label = new QLabel(QStringLiteral("Ўткан кунлар"));
        label->setStyleSheet(QStringLiteral("font-size: 20pt; color: #204080;"));
        MarqueeWidget marquee(label);
        marquee.resize(400, 40);
        marquee.show();
        // Renders the widget and its children into a transparent image, outside any screen grab.
        const auto drawn = [](QWidget& widget) {
            widget.ensurePolished();
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        // The reference is a separate label with the same text, style sheet and size, drawn
        // outside any marquee.
        const auto drawnAlone = [&] {
            QLabel alone(label->text());
            alone.setStyleSheet(label->styleSheet());
            alone.resize(label->size());
            return drawn(alone);
        };
        // The empty QString round keeps the label's first text; the second round sets a new text
        // and resizes the label to it.
        for (const QString& text : {QString(), QStringLiteral("Кеча ва кундуз")}) {
            if (!text.isEmpty()) {
                label->setText(text);
                label->adjustSize();
            }
            // The first paint of a text makes its picture; the next ones draw it.
            drawn(*label);
            QCoreApplication::processEvents();
            QCOMPARE(drawn(*label), drawnAlone());
        }
    }
};

QTEST_MAIN(TestPlayerPage)
#include "tst_player_page.moc"
