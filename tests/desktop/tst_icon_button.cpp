#include "kit/IconButton.h"
#include "settings/Colors.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace zelvo;

namespace {

double relativeLuminance(QColor colour) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrastRatio(QColor first, QColor second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How far the icon stands out of the background in the shot: the best contrast, over the pixels
// where the icon stood out of the resting shot's background, of the shot's pixel with it.
double iconContrast(const QImage& shot, QColor background, const QImage& atRest,
                    QColor restBackground) {
    double best = 1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (contrastRatio(atRest.pixelColor(x, y), restBackground) < 3)
                continue;
            best = std::max(best, contrastRatio(shot.pixelColor(x, y), background));
        }
    }
    return best;
}

void setHovered(QWidget* widget, bool hovered) {
    widget->setAttribute(Qt::WA_UnderMouse, hovered);
    QEvent event(hovered ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// The flat icon buttons on a page of either look, at rest and under the pointer.
class TestIconButton : public QObject {
    Q_OBJECT

    struct Page {
        std::unique_ptr<QWidget> window;
        IconButton* button = nullptr;
    };

    // The button on a page painted like the application's root view in the look; a page that
    // only recolours its own background keeps the rest of the default palette.
    static Page pageWith(const Theme& theme, bool ownPaletteOnly, QColor tint) {
        Page page;
        page.window = std::make_unique<QWidget>();
        QPalette colours = ownPaletteOnly ? QPalette() : theme.palette();
        colours.setColor(QPalette::Window, theme.pageBackground);
        page.window->setPalette(colours);
        page.window->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(page.window.get());
        page.button = new IconButton("common.back", 24, page.window.get());
        page.button->showIcon(QStringLiteral("assets/icons/arrow-left.svg"), tint);
        row->addWidget(page.button);
        page.window->show();
        return page;
    }

    static QImage shotOf(const Page& page) {
        QCoreApplication::processEvents();
        return page.window->grab(page.button->geometry()).toImage();
    }

private Q_SLOTS:
    void hoverKeepsTheIconReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ownPaletteOnly");
        QTest::newRow("dark-root-palette") << true << false;
        QTest::newRow("dark-page-palette") << true << true;
        QTest::newRow("light-root-palette") << false << false;
        QTest::newRow("light-page-palette") << false << true;
    }
    void hoverKeepsTheIconReadable() {
        QFETCH(bool, dark);
        QFETCH(bool, ownPaletteOnly);
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        const QColor tint = dark ? Colors::textColorDarkNight : Colors::textColorDark;
        const Page page = pageWith(theme, ownPaletteOnly, tint);
        QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));

        const QImage atRest = shotOf(page);
        setHovered(page.button, true);
        const QImage hovered = shotOf(page);
        QCOMPARE(hovered.size(), atRest.size());

        // Beside the icon, inside the button: what the icon is seen against.
        const QPoint besideIcon(3, hovered.height() / 2);
        const QColor hoverBackground = hovered.pixelColor(besideIcon);
        QVERIFY2(hoverBackground != atRest.pixelColor(besideIcon), "hover shows nothing");
        const QColor restBackground = atRest.pixelColor(besideIcon);
        QVERIFY(iconContrast(atRest, restBackground, atRest, restBackground) >= 3);
        const double ratio = iconContrast(hovered, hoverBackground, atRest, restBackground);
        QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("icon on hover %1: contrast %2")
                                            .arg(hoverBackground.name())
                                            .arg(ratio)));

        setHovered(page.button, false);
        QCOMPARE(shotOf(page), atRest);
    }
};

QTEST_MAIN(TestIconButton)
#include "tst_icon_button.moc"
