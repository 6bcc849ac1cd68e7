/*
 * Tests BottomSheet::open over a phone-sized window: where the card sits for short, wide and
 * overflowing content and after the window turns, how Tab, Escape and a backdrop click act, and
 * what accessibility reports. Each test gets a fresh platform and window from init, with one
 * focused button as the sheet's opener. cleanup drops the window before the platform.
 */
#include "TestPlatform.h"
#include "kit/BottomSheet.h"
#include "kit/OverlayDialog.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace zelvo;

// The sheet that rises from the bottom of a phone-sized window.
class TestBottomSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<QWidget> window_;
    QPointer<QPushButton> opener_;

    // A content of `rows` buttons, each 40 high.
    static QWidget* buttons(int rows) {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (int row = 0; row < rows; ++row) {
            auto* button = new QPushButton(QStringLiteral("row %1").arg(row));
            button->setFixedHeight(40);
            layout->addWidget(button);
        }
        return content;
    }

private Q_SLOTS:
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        window_ = std::make_unique<QWidget>();
        window_->resize(360, 640);
        opener_ = new QPushButton(QStringLiteral("open"), window_.get());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // The opener holds the focus before any sheet opens, so keepsTheFocusAndClosesOnEscape can
        // check that Escape hands it back.
        opener_->setFocus();
    }
    void cleanup() {
        window_.reset();
        platform_.reset();
    }

    void sitsOnTheBottomEdge_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QRect>("expected");
        // An empty expected rectangle means the card spans the window's width and its height is
        // not checked; a positive width pins left edge and width, a positive height pins the
        // height.
        QTest::newRow("phone, short content") << QSize(360, 640) << 2 << QRect();
        // 180 is the left edge the test expects for a card of widestSheet centred in a 1000-wide
        // window.
        QTest::newRow("wide window centres it")
            << QSize(1000, 700) << 2 << QRect(180, 0, BottomSheet::widestSheet, 0);
        // Forty 40-high rows cannot fit in 640, so the card takes the whole window and its rows
        // must scroll.
        QTest::newRow("taller than the window") << QSize(360, 640) << 40 << QRect(0, 0, 360, 640);
    }
    void sitsOnTheBottomEdge() {
        QFETCH(QSize, window);
        QFETCH(int, rows);
        QFETCH(QRect, expected);
        window_->resize(window);
        OverlayDialog* dialog = BottomSheet::open(opener_, buttons(rows), QStringLiteral("Sheet"));
        QVERIFY(dialog);
        const QRect sheet = dialog->content()->geometry();
        // QRect::bottom() is top + height - 1, so 639 in a 640-high window means the card touches
        // the bottom edge.
        QCOMPARE(sheet.bottom(), window.height() - 1);
        QVERIFY(sheet.top() >= 0);
        if (expected.width() > 0) {
            QCOMPARE(sheet.left(), expected.left());
            QCOMPARE(sheet.width(), expected.width());
        } else {
            QCOMPARE(sheet.width(), window.width());
        }
        if (expected.height() > 0) {
            QCOMPARE(sheet.height(), expected.height());
            // What does not fit scrolls inside the card.
            auto* scroller = dialog->content()->findChild<QScrollArea*>();
            QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        }
        // The sheet follows the window when it turns.
        window_->resize(window.height(), window.width());
        // Width and height are swapped, so the new height is the old width: a 360 by 640 window
        // becomes 640 by 360, and the card must end at row 359.
        QCOMPARE(dialog->content()->geometry().bottom(), window.width() - 1);
    }

    void keepsTheFocusAndClosesOnEscape() {
        OverlayDialog* dialog = BottomSheet::open(opener_, buttons(3), QStringLiteral("Speed"));
        QPointer<OverlayDialog> guard(dialog);
        QWidget* first = QApplication::focusWidget();
        QVERIFY(dialog->isAncestorOf(first));
        // Three buttons and three Tabs: the focus must go round inside the sheet and land on the
        // first button again.
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        }
        QCOMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QApplication::focusWidget(), opener_.data());
        // Escape only hides the dialog at first; QTRY_VERIFY keeps processing events until the
        // QPointer sees it deleted.
        QTRY_VERIFY(guard.isNull());
    }

    void backdropClickCloses() {
        OverlayDialog* dialog = BottomSheet::open(opener_, buttons(1), QStringLiteral("Timer"));
        // The point (10, 10) lies on the backdrop near the window's top, far above the one-row
        // card.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!dialog->isVisible());
    }

    void isHeardAsADialogByItsTitle() {
        OverlayDialog* dialog = BottomSheet::open(opener_, buttons(1), QStringLiteral("Timer"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Timer"));
    }
};

QTEST_MAIN(TestBottomSheet)
#include "tst_bottom_sheet.moc"
